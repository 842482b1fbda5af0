// The scene chain: registers the game's eight scenes with the engine by build index, with the
// objects each scene starts with, and starts the chain at Splash.
//
//   zq::RegisterSceneChain(engine);                      // once, before the first frame
//   engine.LoadSceneAsync(static_cast<int>(zq::EScene::Splash));
//
// Splash holds the SplashManager and its intro video players, Loading the P_LoadingScene (and
// the SceneScriptStarter that initialises each scene's script), PreInit, Init and CleanUp their
// scene scripts; Home and Gameplay are empty until their screens exist; Empty is the transit
// scene of every switch.
#pragma once

#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/video_player.h"

namespace zq {

struct SceneChainOptions {
  // The intro clips of the Splash scene, played in turn.
  std::vector<engine::VideoClip> splashVideos = {
      {"intro_studio", 60, 30.0},
      {"intro_league", 90, 30.0},
  };
};

void RegisterSceneChain(engine::Engine& engine, const SceneChainOptions& options = {});

}  // namespace zq
