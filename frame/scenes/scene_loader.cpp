/*
 * Drives a scene switch as a state machine that the engine's load and unload events push forward.
 * LoadScene notifies subscribers, remembers the scene to leave and starts the first step. Each
 * Load or Unload then subscribes to one engine event, whose callback reads step_, sets the next
 * step and issues the next request, until Finish returns to Idle. Scene parameters wait in a map
 * of their own, untouched by the steps.
 */
#include "frame/scenes/scene_loader.h"

#include "frame/logging/logger_util.h"
#include "platform/engine/engine.h"

namespace zq {

SceneLoader::~SceneLoader() {
  // The engine's events hold callbacks that capture this loader, so they must be removed before it
  // goes.
  StopWaiting();
}

base::EventHandle SceneLoader::AddOnBeforeSceneLoad(SceneHandler handler) {
  return onBeforeSceneLoadHandler_.Add(std::move(handler));
}
bool SceneLoader::RemoveOnBeforeSceneLoad(const SceneHandler& handler) {
  return onBeforeSceneLoadHandler_.Remove(handler);
}
base::EventHandle SceneLoader::AddOnSceneLoaded(SceneHandler handler) {
  return onSceneLoadedHandler_.Add(std::move(handler));
}
bool SceneLoader::RemoveOnSceneLoaded(const SceneHandler& handler) {
  return onSceneLoadedHandler_.Remove(handler);
}
base::EventHandle SceneLoader::AddOnLoadingScene(SceneHandler handler) {
  return onLoadingScene_.Add(std::move(handler));
}
bool SceneLoader::RemoveOnLoadingScene(const SceneHandler& handler) {
  return onLoadingScene_.Remove(handler);
}
bool SceneLoader::RemoveSubscription(base::EventHandle handle) {
  return onBeforeSceneLoadHandler_.Remove(handle) || onSceneLoadedHandler_.Remove(handle) ||
         onLoadingScene_.Remove(handle);
}

void SceneLoader::LoadScene(EScene pScene) {
  if (step_ != Step::Idle) {
    LoggerUtil::LogWarning(LoggerTags::Navigation,
                           "Scene switch to {0} refused: the switch to {1} is under way",
                           ESceneName(pScene), ESceneName(sceneToLoad_));
    return;
  }
  engine::Engine* current = engine::Engine::Current();
  // Checked before any event is raised, so subscribers hear nothing of a switch that has no engine
  // to run on.
  if (!current) {
    LoggerUtil::LogError(LoggerTags::Navigation, "Scene switch to {0} without an engine",
                         ESceneName(pScene));
    return;
  }
  LoggerUtil::Log(LoggerTags::Navigation, "Loading scene {0}", ESceneName(pScene));
  // A subscriber may restart the game, which drops the loader from the registry: it stays
  // alive until this call returns.
  const std::shared_ptr<SceneLoader> keepAlive = weak_from_this().lock();
  onLoadingScene_.Raise(pScene);
  sceneToLoad_ = pScene;
  onBeforeSceneLoadHandler_.Raise(pScene);
  // Read before Empty is requested: this is the scene that the UnloadingPrevious step will unload.
  currentActiveScene_ = current->ActiveScene();
  step_ = Step::LoadingEmpty;
  Load(EScene::Empty);
}

void SceneLoader::Load(EScene scene) {
  // Subscribing comes before the request, so that even an event raised within the call would be
  // caught.
  WaitForLoad();
  engine::Engine* current = engine::Engine::Current();
  auto operation =
      current ? current->LoadSceneAsync(static_cast<int>(scene), engine::LoadSceneMode::Additive)
              : nullptr;
  if (!operation) {
    // Nothing will ever be loaded: give the switch up rather than wait for ever.
    LoggerUtil::LogError(LoggerTags::Navigation, "Scene {0} could not be loaded",
                         ESceneName(scene));
    StopWaiting();
    step_ = Step::Idle;
  }
}

void SceneLoader::Unload(engine::Scene scene) {
  WaitForUnload();
  engine::Engine* current = engine::Engine::Current();
  auto operation = current && scene.IsLoaded() ? current->UnloadSceneAsync(scene) : nullptr;
  if (!operation) {
    // The scene is already gone: the step is done.
    StopWaiting();
    // Called by hand since no engine event will come for it; the next step therefore starts inside
    // this call.
    OnEngineSceneUnloaded(scene);
  }
}

void SceneLoader::WaitForLoad() {
  // Dropping both subscriptions first keeps at most one alive, so a step waits for one kind of
  // event and no callback is added twice.
  StopWaiting();
  engine::Engine* current = engine::Engine::Current();
  if (!current) return;
  loadedSubscription_ = current->SceneLoaded().Add(
      [this](engine::Scene scene, engine::LoadSceneMode) { OnEngineSceneLoaded(scene); });
}

void SceneLoader::WaitForUnload() {
  StopWaiting();
  engine::Engine* current = engine::Engine::Current();
  if (!current) return;
  unloadedSubscription_ =
      current->SceneUnloaded().Add([this](engine::Scene scene) { OnEngineSceneUnloaded(scene); });
}

void SceneLoader::StopWaiting() {
  engine::Engine* current = engine::Engine::Current();
  if (current) {
    if (loadedSubscription_) current->SceneLoaded().Remove(loadedSubscription_);
    if (unloadedSubscription_) current->SceneUnloaded().Remove(unloadedSubscription_);
  }
  loadedSubscription_ = {};
  unloadedSubscription_ = {};
}

void SceneLoader::OnEngineSceneLoaded(engine::Scene) {
  StopWaiting();
  if (step_ == Step::LoadingEmpty) {
    // step_ must change before Unload, which may call OnEngineSceneUnloaded directly: if the
    // previous scene is already gone, that call has to find UnloadingPrevious in order to go on to
    // LoadingTarget.
    step_ = Step::UnloadingPrevious;
    Unload(currentActiveScene_);
  } else if (step_ == Step::LoadingTarget) {
    step_ = Step::UnloadingEmpty;
    engine::Engine* current = engine::Engine::Current();
    Unload(current ? current->GetSceneByBuildIndex(static_cast<int>(EScene::Empty))
                   : engine::Scene());
  }
}

void SceneLoader::OnEngineSceneUnloaded(engine::Scene) {
  StopWaiting();
  if (step_ == Step::UnloadingPrevious) {
    step_ = Step::LoadingTarget;
    Load(sceneToLoad_);
  } else if (step_ == Step::UnloadingEmpty) {
    Finish();
  }
}

void SceneLoader::Finish() {
  const std::shared_ptr<SceneLoader> keepAlive = weak_from_this().lock();
  // Idle is set before the event is raised, so a subscriber may start the next switch from its
  // handler.
  step_ = Step::Idle;
  LoggerUtil::Log(LoggerTags::Navigation, "Scene {0} loaded", ESceneName(sceneToLoad_));
  onSceneLoadedHandler_.Raise(sceneToLoad_);
}

// Leaves step_ and the engine subscriptions alone: a switch under way goes on, without the dropped
// subscribers.
void SceneLoader::Clear() {
  onBeforeSceneLoadHandler_.Clear();
  onSceneLoadedHandler_.Clear();
  onLoadingScene_.Clear();
  loadSceneParams_.clear();
}

void SceneLoader::StoreSceneParam(std::type_index type, std::any value) {
  // One value waits per type: storing a second of the same type replaces the first.
  loadSceneParams_[type] = std::move(value);
}

std::any SceneLoader::TakeSceneParam(std::type_index type) {
  auto it = loadSceneParams_.find(type);
  if (it == loadSceneParams_.end()) return {};
  // Moved out before erase destroys the entry; a second take of the same type gets an empty any.
  std::any value = std::move(it->second);
  loadSceneParams_.erase(it);
  return value;
}

}  // namespace zq
