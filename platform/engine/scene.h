// engine::Scene and engine::SceneOperation: handles to loaded scenes and to their asynchronous
// loads and unloads.
//
// Scenes are identified by their build index (see Engine::RegisterScene). A Scene is a small
// value handle: it can be copied and compared freely, and reads as not loaded once its scene is
// unloaded. The persistent scene (objects kept across loads, see engine::DontDestroyOnLoad) has
// build index -1 and is never unloaded.
//
// A SceneOperation is returned by Engine::LoadSceneAsync and Engine::UnloadSceneAsync. It
// completes in a later frame (step 3 of Engine::Tick), and raises Completed then.
#pragma once

#include <string>
#include <vector>

#include "base/event.h"
#include "platform/engine/fwd.h"

namespace engine {

class Scene {
 public:
  Scene() = default;

  // The handle refers to a scene that is loaded (or running its builder).
  bool IsValid() const;
  // The scene is loaded and its objects run.
  bool IsLoaded() const;
  int BuildIndex() const { return build_index_; }
  // The scene's registered name ("" for an invalid handle).
  std::string Name() const;
  int Handle() const { return handle_; }
  bool IsPersistent() const;

  size_t RootCount() const;
  std::vector<GameObject*> RootObjects() const;
  // Creates an object at the root of this scene (what a scene builder does).
  GameObject* CreateGameObject(std::string name) const;

  bool operator==(const Scene& other) const { return handle_ == other.handle_; }

 private:
  friend class Engine;
  friend class GameObject;
  friend class internal::Lifecycle;
  Scene(int handle, int build_index) : handle_(handle), build_index_(build_index) {}
  internal::SceneData* Data() const;

  int handle_ = 0;
  int build_index_ = -1;
};

class SceneOperation {
 public:
  enum class Kind { Load, Unload };

  SceneOperation(Kind kind, LoadSceneMode mode, int build_index)
      : kind_(kind), mode_(mode), build_index_(build_index) {}

  Kind GetKind() const { return kind_; }
  LoadSceneMode Mode() const { return mode_; }
  int BuildIndex() const { return build_index_; }
  bool IsDone() const { return done_; }
  // 0 until the operation runs, 1 once done.
  float Progress() const { return done_ ? 1.0f : 0.0f; }
  // The scene loaded or unloaded (valid once done; an unloaded scene reads as not loaded).
  Scene GetScene() const { return scene_; }

  // Raised once, when the operation completes (after the engine's scene events). A handler added
  // after completion is not called.
  base::Event<void(SceneOperation&)>& Completed() { return completed_; }

 private:
  friend class Engine;

  Kind kind_;
  LoadSceneMode mode_;
  int build_index_;
  bool done_ = false;
  Scene scene_;
  Scene target_;  // for unloads: the scene to unload
  base::Event<void(SceneOperation&)> completed_;
};

}  // namespace engine
