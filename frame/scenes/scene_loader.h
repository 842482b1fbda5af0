// SceneLoader: the ISceneLoader of the game. Every switch passes through the Empty scene with
// additive loads: load Empty, unload the scene that was active, load the target, unload Empty,
// each step waiting for the engine's event of its kind. The loader never sets the active scene:
// once Empty is gone the target is the only loaded scene and the active one.
//
// One switch at a time: a switch asked for while another is under way is refused with a
// warning (callers ask only when none is running; the loading screen blocks input meanwhile).
#pragma once

#include <map>
#include <memory>

#include "base/event.h"
#include "frame/scenes/i_scene_loader.h"
#include "platform/engine/scene.h"

namespace zq {

class SceneLoader : public ISceneLoader, public std::enable_shared_from_this<SceneLoader> {
 public:
  SceneLoader() = default;
  ~SceneLoader() override;

  base::EventHandle AddOnBeforeSceneLoad(SceneHandler handler) override;
  bool RemoveOnBeforeSceneLoad(const SceneHandler& handler) override;
  base::EventHandle AddOnSceneLoaded(SceneHandler handler) override;
  bool RemoveOnSceneLoaded(const SceneHandler& handler) override;
  base::EventHandle AddOnLoadingScene(SceneHandler handler) override;
  bool RemoveOnLoadingScene(const SceneHandler& handler) override;
  bool RemoveSubscription(base::EventHandle handle) override;

  using ISceneLoader::LoadScene;
  void LoadScene(EScene pScene) override;
  bool IsSwitching() const override { return step_ != Step::Idle; }

  // Drops every subscriber of the three events and every pending parameter.
  void Clear() override;

  EScene SceneToLoad() const { return sceneToLoad_; }

 protected:
  void StoreSceneParam(std::type_index type, std::any value) override;
  std::any TakeSceneParam(std::type_index type) override;

 private:
  enum class Step { Idle, LoadingEmpty, UnloadingPrevious, LoadingTarget, UnloadingEmpty };

  void OnEngineSceneLoaded(engine::Scene scene);
  void OnEngineSceneUnloaded(engine::Scene scene);
  void WaitForLoad();
  void WaitForUnload();
  void StopWaiting();
  void Load(EScene scene);
  void Unload(engine::Scene scene);
  void Finish();

  base::Event<void(EScene)> onBeforeSceneLoadHandler_;
  base::Event<void(EScene)> onSceneLoadedHandler_;
  base::Event<void(EScene)> onLoadingScene_;
  engine::Scene currentActiveScene_;
  EScene sceneToLoad_ = EScene::None;
  std::map<std::type_index, std::any> loadSceneParams_;

  Step step_ = Step::Idle;
  base::EventHandle loadedSubscription_;
  base::EventHandle unloadedSubscription_;
};

}  // namespace zq
