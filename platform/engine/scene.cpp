/*
 * Keeps the engine's list of registered and loaded scenes and runs the queued loads and unloads on
 * it. The public calls only check a request and queue an operation; RunSceneOperation later
 * carries it out through LoadNow and UnloadNow, which change scenes_, move active_ and raise the
 * scene events. A Scene holds just a handle and a build index, and most of its methods look the
 * scene's data up again through the current engine. The persistent scene lives outside scenes_, so
 * it is not counted, listed or unloaded with the others.
 */
#include "platform/engine/scene.h"

#include <algorithm>

#include "platform/engine/diagnostics.h"
#include "platform/engine/engine.h"
#include "platform/engine/internal/lifecycle.h"
#include "platform/engine/internal/scene_data.h"

namespace engine {

using internal::Lifecycle;
using internal::SceneData;

// ---------------------------------------------------------------- Scene

SceneData* Scene::Data() const {
  Engine* e = Engine::Current();
  // Searched again on each call, so a Scene kept after its unload gives null here rather than a
  // dangling pointer.
  return e != nullptr && handle_ != 0 ? e->FindScene(handle_) : nullptr;
}

bool Scene::IsValid() const {
  return Data() != nullptr;
}

bool Scene::IsLoaded() const {
  SceneData* d = Data();
  // While the builder runs, the data exists but live is still false: IsValid is true and IsLoaded
  // is not.
  return d != nullptr && d->live;
}

bool Scene::IsPersistent() const {
  SceneData* d = Data();
  return d != nullptr && d->persistent;
}

std::string Scene::Name() const {
  if (SceneData* d = Data()) return d->name;
  Engine* e = Engine::Current();
  if (e == nullptr || handle_ == 0) return "";
  // Once the data is gone the registration still gives the name, so a handler of the unloaded
  // event can read it from its handle.
  const auto* r = e->FindRegistered(build_index_);
  return r != nullptr ? r->name : "";
}

size_t Scene::RootCount() const {
  SceneData* d = Data();
  return d != nullptr ? d->roots.size() : 0;
}

std::vector<GameObject*> Scene::RootObjects() const {
  std::vector<GameObject*> out;
  if (SceneData* d = Data()) {
    for (auto& r : d->roots) {
      // Dying roots stay in the list for a time, so RootCount can be higher than the number of
      // objects returned here.
      if (!Lifecycle::IsDying(*r)) out.push_back(r.get());
    }
  }
  return out;
}

GameObject* Scene::CreateGameObject(std::string name) const {
  Engine* e = Engine::Current();
  return e != nullptr ? e->CreateGameObject(std::move(name), *this) : nullptr;
}

// ---------------------------------------------------------------- Engine: scenes

void Engine::RegisterScene(int build_index, std::string name, SceneBuilder builder) {
  for (auto& r : registered_) {
    // Registering a build index again replaces its entry, which keeps one entry per index. A scene
    // already loaded keeps the name it copied in LoadNow.
    if (r.build_index == build_index) {
      r.name = std::move(name);
      r.builder = std::move(builder);
      return;
    }
  }
  registered_.push_back({build_index, std::move(name), std::move(builder)});
}

const Engine::RegisteredScene* Engine::FindRegistered(int build_index) const {
  for (auto& r : registered_) {
    if (r.build_index == build_index) return &r;
  }
  return nullptr;
}

int Engine::BuildIndexOf(std::string_view name) const {
  for (auto& r : registered_) {
    if (r.name == name) return r.build_index;
  }
  return -1;
}

SceneData* Engine::FindScene(int handle) const {
  for (auto& s : scenes_) {
    if (s->handle == handle) return s.get();
  }
  if (persistent_ && persistent_->handle == handle) return persistent_.get();
  return nullptr;
}

std::shared_ptr<SceneOperation> Engine::LoadSceneAsync(int build_index, LoadSceneMode mode) {
  if (FindRegistered(build_index) == nullptr) {
    ReportEngineError("LoadSceneAsync: no scene with build index " + std::to_string(build_index));
    return nullptr;
  }
  auto op = std::make_shared<SceneOperation>(SceneOperation::Kind::Load, mode, build_index);
  // The queue and the caller share the operation, so it still runs if the caller drops the result.
  pending_ops_.push_back(op);
  return op;
}

std::shared_ptr<SceneOperation> Engine::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  int index = BuildIndexOf(name);
  if (index < 0) {
    ReportEngineError("LoadSceneAsync: no scene named '" + std::string(name) + "'");
    return nullptr;
  }
  return LoadSceneAsync(index, mode);
}

std::shared_ptr<SceneOperation> Engine::UnloadSceneAsync(int build_index) {
  return UnloadSceneAsync(GetSceneByBuildIndex(build_index));
}

std::shared_ptr<SceneOperation> Engine::UnloadSceneAsync(std::string_view name) {
  return UnloadSceneAsync(GetSceneByName(name));
}

std::shared_ptr<SceneOperation> Engine::UnloadSceneAsync(Scene scene) {
  SceneData* data = FindScene(scene.Handle());
  if (data == nullptr || data->persistent) {
    ReportEngineError("UnloadSceneAsync: the scene is not loaded");
    return nullptr;
  }
  // Counted at the time of the request, then again when the operation runs. With scenes A and B
  // loaded and an unload queued for each, both pass here; the second is refused later, when one
  // scene is left.
  if (scenes_.size() < 2) {
    ReportEngineError("UnloadSceneAsync: '" + data->name + "' is the only loaded scene");
    return nullptr;
  }
  auto op = std::make_shared<SceneOperation>(SceneOperation::Kind::Unload, LoadSceneMode::Additive,
                                             data->build_index);
  op->target_ = Scene(data->handle, data->build_index);
  pending_ops_.push_back(op);
  return op;
}

void Engine::RunSceneOperation(SceneOperation& op) {
  if (op.kind_ == SceneOperation::Kind::Load) {
    if (op.mode_ == LoadSceneMode::Single) {
      // One active-scene change for the whole switch, not one per scene on the way.
      Scene previous = ActiveScene();
      // The previous scene is read before this point because the unloads below move active_ and
      // end with it null.
      quiet_active_changes_ = true;
      while (!scenes_.empty()) UnloadNow(*scenes_.back());
      LoadNow(op, previous);
    } else {
      LoadNow(op, Scene());
    }
  } else {
    // Found again by handle, since an earlier operation may have unloaded the scene after the
    // request. The operation then still completes, without unloading anything.
    SceneData* data = FindScene(op.target_.Handle());
    if (data != nullptr && scenes_.size() < 2) {
      ReportEngineError("UnloadSceneAsync: '" + data->name + "' is the only loaded scene");
      data = nullptr;
    }
    if (data != nullptr) UnloadNow(*data);
    op.scene_ = op.target_;
  }
  // Set before the event so that handlers see IsDone as true.
  op.done_ = true;
  op.completed_.Raise(op);
}

void Engine::LoadNow(SceneOperation& op, Scene previous_active) {
  const RegisteredScene* reg = FindRegistered(op.build_index_);
  auto data = std::make_unique<SceneData>();
  // Handles count up, so loading the same build index twice gives two Scenes that compare unequal.
  data->handle = next_scene_handle_++;
  data->build_index = op.build_index_;
  data->name = reg != nullptr ? reg->name : "";
  SceneData* raw = data.get();
  // The scene joins the list before its builder runs, because CreateGameObject and the other Scene
  // calls find it by handle. The raw pointer stays good if the list grows, as the list holds
  // unique_ptrs.
  scenes_.push_back(std::move(data));
  Lifecycle::UpdateOrderChanged();
  Scene scene(raw->handle, raw->build_index);
  op.scene_ = scene;
  if (reg != nullptr && reg->builder) {
    SceneBuilder builder = reg->builder;  // a copy: the builder may register scenes
    builder(scene);
  }
  // Wake the roots the builder made, in order.
  raw->live = true;
  // Waking a root can run component code that adds or destroys roots, so the loop walks a snapshot
  // of Refs and skips those that have gone.
  std::vector<Ref<GameObject>> roots;
  for (auto& r : raw->roots) roots.emplace_back(r.get());
  for (auto& r : roots) {
    if (GameObject* o = r.Get()) Lifecycle::RefreshLive(*o);
  }
  if (op.mode_ == LoadSceneMode::Single || active_ == nullptr) SetActiveSceneData(raw);
  if (quiet_active_changes_) {
    // Cleared before the event, so a handler that sets another active scene gets its own change
    // event.
    quiet_active_changes_ = false;
    active_scene_changed_.Raise(previous_active, scene);
  }
  scene_loaded_.Raise(scene, op.mode_);
}

void Engine::UnloadNow(SceneData& scene) {
  Scene handle(scene.handle, scene.build_index);
  Lifecycle::DestroySceneObjects(scene);
  auto it =
      std::find_if(scenes_.begin(), scenes_.end(), [&](auto& p) { return p.get() == &scene; });
  // Ownership leaves the list but the data lives on until active_ has moved, because
  // SetActiveSceneData still reads the old scene's handle through active_. The event comes last
  // and carries the handle copied at the top.
  std::unique_ptr<SceneData> owned = std::move(*it);
  scenes_.erase(it);
  Lifecycle::UpdateOrderChanged();
  if (active_ == owned.get()) SetActiveSceneData(scenes_.empty() ? nullptr : scenes_.front().get());
  owned.reset();
  scene_unloaded_.Raise(handle);
}

void Engine::SetActiveSceneData(SceneData* scene) {
  if (scene == active_) return;
  Scene previous = active_ != nullptr ? Scene(active_->handle, active_->build_index) : Scene();
  // Assigned before the event, so ActiveScene already gives the new scene inside a handler.
  active_ = scene;
  if (quiet_active_changes_) return;
  Scene now = scene != nullptr ? Scene(scene->handle, scene->build_index) : Scene();
  active_scene_changed_.Raise(previous, now);
}

Scene Engine::ActiveScene() const {
  return active_ != nullptr ? Scene(active_->handle, active_->build_index) : Scene();
}

bool Engine::SetActiveScene(Scene scene) {
  SceneData* data = FindScene(scene.Handle());
  // A scene whose builder is still running is refused, as its objects are not awake yet.
  if (data == nullptr || data->persistent || !data->live) return false;
  SetActiveSceneData(data);
  return true;
}

Scene Engine::GetSceneAt(int index) const {
  if (index < 0 || index >= SceneCount()) return Scene();
  auto& s = scenes_[static_cast<size_t>(index)];
  return Scene(s->handle, s->build_index);
}

Scene Engine::GetSceneByBuildIndex(int build_index) const {
  for (auto& s : scenes_) {
    // If a scene is loaded more than once, the copy loaded first is returned.
    if (s->build_index == build_index) return Scene(s->handle, s->build_index);
  }
  return Scene();
}

Scene Engine::GetSceneByName(std::string_view name) const {
  for (auto& s : scenes_) {
    if (s->name == name) return Scene(s->handle, s->build_index);
  }
  return Scene();
}

Scene Engine::PersistentScene() const {
  return Scene(persistent_->handle, persistent_->build_index);
}

}  // namespace engine
