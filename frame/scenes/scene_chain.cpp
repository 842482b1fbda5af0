#include "frame/scenes/scene_chain.h"

#include "frame/init/p_init_scene.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/scenes/e_scene.h"
#include "frame/scenes/p_clean_up_scene.h"
#include "frame/scenes/p_loading_scene.h"
#include "frame/scenes/p_pre_init_scene.h"
#include "frame/scenes/scene_script_starter.h"
#include "frame/scenes/splash_manager.h"

namespace zq {
namespace {

int Index(EScene scene) {
  return static_cast<int>(scene);
}

void BuildSplash(engine::Scene scene, const std::vector<engine::VideoClip>& clips) {
  engine::GameObject* root = scene.CreateGameObject("SplashManager");
  std::vector<engine::Ref<engine::VideoPlayer>> players;
  for (size_t i = 0; i < clips.size(); ++i) {
    engine::GameObject* video = engine::CreateGameObject("Video" + std::to_string(i), root);
    auto* player = video->AddComponent<engine::VideoPlayer>();
    player->SetClip(clips[i]);
    video->SetActive(false);
    players.emplace_back(player);
  }
  auto* manager = root->AddComponent<SplashManager>();
  manager->_videoPlayers = std::move(players);
}

void BuildLoading(engine::Scene scene) {
  engine::GameObject* root = scene.CreateGameObject("Loading");
  root->AddComponent<P_LoadingScene>();
  if (!UniqueInstanceLocator::PeekSceneComponent<SceneScriptStarter>()) {
    scene.CreateGameObject("SceneScriptStarter")->AddComponent<SceneScriptStarter>();
  }
}

}  // namespace

void RegisterSceneChain(engine::Engine& engine, const SceneChainOptions& options) {
  const std::vector<engine::VideoClip> clips = options.splashVideos;
  engine.RegisterScene(Index(EScene::Splash), "Splash",
                       [clips](engine::Scene scene) { BuildSplash(scene, clips); });
  engine.RegisterScene(Index(EScene::Loading), "Loading", &BuildLoading);
  engine.RegisterScene(Index(EScene::CleanUp), "CleanUp", [](engine::Scene scene) {
    scene.CreateGameObject("CleanUp")->AddComponent<P_CleanUpScene>();
  });
  engine.RegisterScene(Index(EScene::PreInit), "PreInit", [](engine::Scene scene) {
    scene.CreateGameObject("PreInit")->AddComponent<P_PreInitScene>();
  });
  engine.RegisterScene(Index(EScene::Init), "Init", [](engine::Scene scene) {
    scene.CreateGameObject("Init")->AddComponent<P_InitScene>();
  });
  engine.RegisterScene(Index(EScene::Home), "Home",
                       [](engine::Scene scene) { scene.CreateGameObject("Home"); });
  engine.RegisterScene(Index(EScene::Gameplay), "Gameplay",
                       [](engine::Scene scene) { scene.CreateGameObject("Gameplay"); });
  engine.RegisterScene(Index(EScene::Empty), "Empty", [](engine::Scene) {});
}

}  // namespace zq
