/*
 * Gives every build index from Splash to Empty a builder that fills the scene when the engine
 * loads it. RegisterSceneChain only stores these builders; BuildSplash and BuildLoading run later,
 * once for each load of their scene. The frame's own builders sit in a local registry that is
 * consulted after the caller's.
 */
#include "frame/scenes/scene_chain.h"

#include "frame/locator/unique_instance_locator.h"
#include "frame/scenes/e_scene.h"
#include "frame/scenes/p_clean_up_scene.h"
#include "frame/scenes/p_loading_scene.h"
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
    // Each video object starts inactive; the manager receives the players in clip order.
    video->SetActive(false);
    players.emplace_back(player);
  }
  auto* manager = root->AddComponent<SplashManager>();
  manager->_videoPlayers = std::move(players);
}

void BuildLoading(engine::Scene scene) {
  engine::GameObject* root = scene.CreateGameObject("Loading");
  root->AddComponent<P_LoadingScene>();
  // Loading is built again after a restart, so a starter that is still present is reused rather
  // than doubled.
  if (!UniqueInstanceLocator::PeekSceneComponent<SceneScriptStarter>()) {
    scene.CreateGameObject("SceneScriptStarter")->AddComponent<SceneScriptStarter>();
  }
}

}  // namespace

void RegisterSceneChain(engine::Engine& engine, const SceneChainOptions& options) {
  // Copied because the builder runs after this call, when `options` may be gone.
  const std::vector<engine::VideoClip> clips = options.splashVideos;
  SceneRegistry scenes;
  scenes.Register(EScene::Splash, [clips](engine::Scene scene) { BuildSplash(scene, clips); });
  scenes.Register(EScene::Loading, &BuildLoading);
  scenes.RegisterSceneScript<P_CleanUpScene>(EScene::CleanUp);
  // The explicit no-op keeps Empty empty; without it the fallback below would add an object.
  scenes.Register(EScene::Empty, [](engine::Scene) {});

  for (int index = Index(EScene::Splash); index <= Index(EScene::Empty); ++index) {
    const auto scene = static_cast<EScene>(index);
    const std::string name = ESceneName(scene);
    SceneRegistry::SceneBuilder builder;
    // The caller's builder wins over the frame's own. With neither, as for an unregistered Home,
    // the scene gets one object named "Home".
    if (const SceneRegistry::SceneBuilder* registered = options.scenes.Find(scene)) {
      builder = *registered;
    } else if (const SceneRegistry::SceneBuilder* own = scenes.Find(scene)) {
      builder = *own;
    } else {
      builder = [name](engine::Scene loaded) { loaded.CreateGameObject(name); };
    }
    engine.RegisterScene(index, name, std::move(builder));
  }
}

}  // namespace zq
