// The scene chain: registers the game's eight scenes with the engine by build index, with the
// objects each scene starts with, and starts the chain at Splash.
//
//   zq::SceneChainOptions options;
//   options.scenes.RegisterSceneScript<P_InitScene>(zq::EScene::Init);   // from app/
//   zq::RegisterSceneChain(engine, options);             // once, before the first frame
//   engine.LoadSceneAsync(static_cast<int>(zq::EScene::Splash));
//
// The frame builds the machinery: Splash holds the SplashManager and its intro video players,
// Loading the P_LoadingScene (and the SceneScriptStarter that initialises each scene's script),
// CleanUp its scene script, Empty nothing (the transit scene of every switch). PreInit, Init,
// Home and Gameplay take what the features registered in `scenes`, or one empty object.
#pragma once

#include <vector>

#include "frame/scenes/scene_registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/video_player.h"

namespace zq {

struct SceneChainOptions {
  // The intro clips of the Splash scene, played in turn.
  std::vector<engine::VideoClip> splashVideos = {
      {"intro_studio", 60, 30.0},
      {"intro_league", 90, 30.0},
  };
  // The builders of the feature scenes (and any replacement of the frame's own).
  SceneRegistry scenes;
};

void RegisterSceneChain(engine::Engine& engine, const SceneChainOptions& options = {});

}  // namespace zq
