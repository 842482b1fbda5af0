// engine::Engine: the clock, the scenes and the frame loop of the client.
//
// One Engine exists at a time; Engine::Current() reaches it, and engine::Time, engine::Destroy,
// engine::Instantiate and the other free functions use it. The application drives it with
// Tick(deltaSeconds) at 60 frames per second; tests use engine::TestEngine.
//
// Order of one Tick(dt), fixed:
//   1. Time: delta = dt * time scale, unscaled delta = dt, frame count + 1, real time since
//      start-up read from the clock. (base::UtcNow() reads the engine's clock at any time: the
//      wall clock in the application, the fake clock of TestEngine.)
//   2. Early systems, in the order they were added (AddEarlyUpdate): the HTTP transport's pump.
//      One added by an early system runs this frame too; one removed before its turn does not;
//      a system that replaces or removes itself finishes its call first.
//   3. Scene operations requested before this step, in request order. Each completes here: a
//      load runs its scene's builder, wakes its objects (Awake, OnEnable), raises SceneLoaded,
//      then the operation's Completed; an unload destroys the scene's objects (OnDisable,
//      OnDestroy), raises SceneUnloaded, then Completed. Operations requested by these handlers
//      wait for the next frame, so every step of a chain of loads takes a frame of its own.
//   4. Start of every component enabled since the last Start step (including the ones enabled
//      by these Starts), in the order they were enabled; skipped for those waiting to be
//      destroyed.
//   5. Update of every started, active and enabled component not waiting to be destroyed: scenes
//      in load order, then the persistent scene; objects depth first; components in the order
//      they were added. A component whose Update is the base's empty one is called once, then
//      left out (LateUpdate likewise in step 8).
//   6. Routines scheduler (routines::Scheduler::Tick with scaled and unscaled delta).
//   7. Tween engine (tween::TweenEngine::Tick).
//   8. LateUpdate of the components updated in step 5 that are still active and enabled.
//   9. Deferred destroys (engine::Destroy): OnDisable, then OnDestroy, then the objects are freed
//      and their Refs read null. Destroys requested by OnDestroy run in the same step.
//
// Objects are never freed outside steps 3 and 9, which is what lets steps 4 to 8 walk them.
//
// The engine starts with an empty, unnamed scene (build index -1) loaded and active, so that
// objects can be made before any registered scene is loaded; a Single load replaces it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/event.h"
#include "platform/engine/clock.h"
#include "platform/engine/fwd.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene.h"

namespace routines {
class Scheduler;
}
namespace tween {
class TweenEngine;
}

namespace engine {

// Builds a scene's root objects, as a scene file would.
using SceneBuilder = std::function<void(Scene)>;

class Engine {
 public:
  // On the wall clock.
  Engine();
  explicit Engine(std::unique_ptr<EngineClock> clock);
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  // Tears every scene down (OnDisable, OnDestroy), then frees it.
  virtual ~Engine();

  // The engine alive now, or nullptr.
  static Engine* Current();

  // One frame, in the order documented above. dt is in seconds, at least 0.
  void Tick(float dt);

  // --- time (engine::Time reads these)
  float DeltaTime() const { return delta_; }
  float UnscaledDeltaTime() const { return unscaled_delta_; }
  int32_t FrameCount() const { return frame_count_; }
  float TimeScale() const { return time_scale_; }
  void SetTimeScale(float scale) { time_scale_ = scale < 0.0f ? 0.0f : scale; }
  // Scaled and unscaled seconds of frame time since start-up (they stop without focus).
  double ElapsedTime() const { return elapsed_; }
  double UnscaledElapsedTime() const { return unscaled_elapsed_; }
  // Real time since start-up, read from the clock (it runs on without focus). Updated at each
  // frame's step 1 and at focus changes.
  double RealtimeSinceStartup() const { return realtime_; }
  UtcTimePoint UtcNow() { return clock_->UtcNow(); }

  // --- early systems (step 2); a name is replaced when added again. A frame with nothing
  // added or removed calls them without copying or allocating.
  void AddEarlyUpdate(std::string name, std::function<void()> update);
  bool RemoveEarlyUpdate(std::string_view name);

  // --- objects
  // A new object under `parent`, or at the root of the active scene.
  GameObject* CreateGameObject(std::string name, GameObject* parent = nullptr);
  GameObject* CreateGameObject(std::string name, Scene scene);
  // Deferred to step 9 of this frame (or of the next one, when called after it).
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  // Moves the root of `object` to the persistent scene, which Single loads leave alone.
  void DontDestroyOnLoad(GameObject* object);

  // The first T on an object active in the hierarchy (any object with include_inactive) of the
  // loaded scenes (in load order) and then the persistent scene.
  template <class T>
  T* FindObjectOfType(bool include_inactive = false) const {
    T* found = nullptr;
    ForEachObject(include_inactive, [&](GameObject& go) {
      found = go.GetComponent<T>();
      return found != nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool include_inactive = false) const {
    std::vector<T*> out;
    ForEachObject(include_inactive, [&](GameObject& go) {
      for (T* t : go.GetComponents<T>()) out.push_back(t);
      return false;
    });
    return out;
  }
  // Live objects with this tag, in the same order.
  std::vector<GameObject*> FindObjectsWithTag(std::string_view tag) const;

  // --- scenes
  void RegisterScene(int build_index, std::string name, SceneBuilder builder);
  // The build index of a registered scene name, or -1.
  int BuildIndexOf(std::string_view name) const;
  // Null (and an error logged) for a build index or name that is not registered.
  std::shared_ptr<SceneOperation> LoadSceneAsync(int build_index,
                                                 LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<SceneOperation> LoadSceneAsync(std::string_view name,
                                                 LoadSceneMode mode = LoadSceneMode::Single);
  // Null when no such scene is loaded (the first loaded one of that build index or name), or
  // when it is the last loaded scene (the engine always keeps one).
  std::shared_ptr<SceneOperation> UnloadSceneAsync(int build_index);
  std::shared_ptr<SceneOperation> UnloadSceneAsync(std::string_view name);
  std::shared_ptr<SceneOperation> UnloadSceneAsync(Scene scene);

  Scene ActiveScene() const;
  // False when the scene is not loaded (the persistent scene cannot be active).
  bool SetActiveScene(Scene scene);
  // Loaded scenes, in load order, without the persistent one.
  int SceneCount() const { return static_cast<int>(scenes_.size()); }
  Scene GetSceneAt(int index) const;
  Scene GetSceneByBuildIndex(int build_index) const;
  Scene GetSceneByName(std::string_view name) const;
  Scene PersistentScene() const;
  // The engine's record of a loaded scene (for platform/engine's own use), or nullptr.
  internal::SceneData* FindSceneData(Scene scene) const { return FindScene(scene.Handle()); }

  base::Event<void(Scene, LoadSceneMode)>& SceneLoaded() { return scene_loaded_; }
  base::Event<void(Scene)>& SceneUnloaded() { return scene_unloaded_; }
  // (previous active scene, new active scene)
  base::Event<void(Scene, Scene)>& ActiveSceneChanged() { return active_scene_changed_; }

  // --- focus
  bool HasFocus() const { return has_focus_; }
  // Raised after the components' focus hooks: false when lost, true when regained.
  base::Event<void(bool)>& FocusChanged() { return focus_changed_; }
  // The platform lost focus / got it back; the seconds without focus are measured on the
  // real-time clock.
  void NotifyFocusLost();
  void NotifyFocusRegained();

  // --- built-in resources of this engine
  ResourceStore& Resources() { return *resources_; }

  // --- the frame-driven schedulers the engine ticks (steps 6 and 7); they are also
  // routines::Scheduler::Current() and tween::TweenEngine::Current() while the engine lives.
  routines::Scheduler& Routines() const { return *routines_; }
  tween::TweenEngine& Tweens() const { return *tweens_; }

 protected:
  EngineClock& Clock() { return *clock_; }

 private:
  friend class Scene;
  friend class internal::Lifecycle;

  // Held by pointer, so that one stays put while systems are added during step 2; removed ones
  // are erased after the step.
  struct EarlyUpdate {
    std::string name;
    std::function<void()> update;
    // Set when the system replaces itself during its own call; it takes over after the call.
    std::optional<std::function<void()>> replacement;
    bool removed = false;
  };
  struct RegisteredScene {
    int build_index;
    std::string name;
    SceneBuilder builder;
  };

  void ForEachObject(bool include_inactive, const std::function<bool(GameObject&)>& visit) const;
  void QueueStart(Component& component);
  static bool Runs(const Component& c);
  void RunSceneOperation(SceneOperation& op);
  void LoadNow(SceneOperation& op, Scene previous_active);
  void UnloadNow(internal::SceneData& scene);
  void RunStarts();
  void CollectUpdatables();
  void RunDestroys();
  internal::SceneData* FindScene(int handle) const;
  const RegisteredScene* FindRegistered(int build_index) const;
  void SetActiveSceneData(internal::SceneData* scene);
  void SendFocus(bool focus, double seconds);

  std::unique_ptr<EngineClock> clock_;
  std::unique_ptr<base::ScopedUtcNowSource> utc_source_;
  float delta_ = 0.0f;
  float unscaled_delta_ = 0.0f;
  float time_scale_ = 1.0f;
  int32_t frame_count_ = 0;
  double elapsed_ = 0.0;
  double unscaled_elapsed_ = 0.0;
  double realtime_ = 0.0;
  bool has_focus_ = true;
  double focus_lost_at_ = 0.0;
  bool shutting_down_ = false;
  bool quiet_active_changes_ = false;

  void EraseRemovedEarlyUpdates();

  std::vector<std::unique_ptr<EarlyUpdate>> early_updates_;
  // The early system being called in step 2, or nullptr outside it.
  EarlyUpdate* running_early_ = nullptr;
  bool in_early_updates_ = false;
  std::vector<RegisteredScene> registered_;
  std::vector<std::unique_ptr<internal::SceneData>> scenes_;
  std::unique_ptr<internal::SceneData> persistent_;
  internal::SceneData* active_ = nullptr;
  int next_scene_handle_ = 1;
  std::vector<std::shared_ptr<SceneOperation>> pending_ops_;
  std::vector<std::shared_ptr<SceneOperation>> running_ops_;

  std::vector<Ref<Component>> pending_starts_;
  std::vector<Ref<Component>> starting_;
  // The components steps 5 and 8 call, and the generation they were collected at.
  std::vector<Component*> updates_;
  std::vector<Component*> late_updates_;
  uint64_t updatables_generation_ = ~uint64_t{0};
  std::vector<Ref<Object>> pending_destroys_;
  std::vector<Ref<Object>> destroying_;

  base::Event<void(Scene, LoadSceneMode)> scene_loaded_;
  base::Event<void(Scene)> scene_unloaded_;
  base::Event<void(Scene, Scene)> active_scene_changed_;
  base::Event<void(bool)> focus_changed_;

  std::unique_ptr<ResourceStore> resources_;
  std::unique_ptr<routines::Scheduler> routines_;
  std::unique_ptr<tween::TweenEngine> tweens_;
};

// --- free functions on the current engine

GameObject* CreateGameObject(std::string name, GameObject* parent = nullptr);
void Destroy(GameObject* object);
void Destroy(Component* component);
template <class T>
void Destroy(const Ref<T>& ref) {
  if (T* t = ref.Get()) Destroy(t);
}
void DontDestroyOnLoad(GameObject* object);
template <class T>
T* FindObjectOfType(bool include_inactive = false) {
  Engine* e = Engine::Current();
  return e != nullptr ? e->FindObjectOfType<T>(include_inactive) : nullptr;
}

}  // namespace engine
