#include "platform/engine/engine.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "platform/engine/change_marks.h"
#include "platform/engine/diagnostics.h"
#include "platform/engine/internal/lifecycle.h"
#include "platform/engine/internal/scene_data.h"

#include "platform/routines/scheduler.h"
#include "platform/tween/tween_engine.h"

namespace engine {

using internal::Lifecycle;
using internal::SceneData;

namespace {
Engine* current_engine = nullptr;
// Rounds of destroys (destroys requested by OnDestroy) run in one frame's step 9 before the rest
// waits for the next frame; it only matters for hooks that destroy without end.
constexpr int kMaxDestroyRounds = 64;
}  // namespace

// Updated this frame: still active and enabled, and not waiting to be destroyed.
// Whether the frame's Update and LateUpdate reach `c`: enabled, and neither it nor an object above
// it going. An object waiting to be destroyed stays in the queue until the frame's end and one
// being destroyed is in the round being run, so with both empty (most frames) the walk up the
// parents is skipped.
bool Engine::Runs(const Component& c) {
  if (!c.enabled_state_ || c.destroy_queued_) return false;
  const Engine* engine = current_engine;
  if (engine != nullptr && engine->pending_destroys_.empty() && engine->destroying_.empty()) {
    return true;
  }
  return !c.GetGameObject().IsDestroyPending();
}

Engine::Engine() : Engine(std::make_unique<WallClock>()) {}

Engine::Engine(std::unique_ptr<EngineClock> clock)
    : clock_(std::move(clock)), resources_(std::make_unique<ResourceStore>()) {
  assert(current_engine == nullptr && "only one engine::Engine may exist at a time");
  current_engine = this;
  realtime_ = clock_->RealtimeSeconds();

  persistent_ = std::make_unique<SceneData>();
  persistent_->handle = next_scene_handle_++;
  persistent_->name = "DontDestroyOnLoad";
  persistent_->persistent = true;
  persistent_->live = true;

  auto untitled = std::make_unique<SceneData>();
  untitled->handle = next_scene_handle_++;
  untitled->live = true;
  active_ = untitled.get();
  scenes_.push_back(std::move(untitled));

  routines_ = std::make_unique<routines::Scheduler>();
  routines::Scheduler::SetCurrent(routines_.get());
  tweens_ = std::make_unique<tween::TweenEngine>();
  tween::TweenEngine::SetCurrent(tweens_.get());
  // base::UtcNow() reads this engine's clock while it lives.
  utc_source_ = std::make_unique<base::ScopedUtcNowSource>(
      [clock = clock_.get()] { return clock->UtcNow(); });
}

Engine::~Engine() {
  shutting_down_ = true;
  // Scenes go last loaded first, the persistent scene last; hooks that make objects meanwhile
  // make them asleep in a scene that is already going.
  for (auto& s : scenes_) s->live = false;
  persistent_->live = false;
  for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) Lifecycle::DestroySceneObjects(**it);
  Lifecycle::DestroySceneObjects(*persistent_);
  scenes_.clear();
  persistent_.reset();
  active_ = nullptr;
  pending_ops_.clear();
  running_ops_.clear();
  // Templates hold objects too; free them while the engine still answers Current().
  resources_.reset();
  if (tween::TweenEngine::Current() == tweens_.get()) tween::TweenEngine::SetCurrent(nullptr);
  tweens_.reset();
  if (routines::Scheduler::Current() == routines_.get()) routines::Scheduler::SetCurrent(nullptr);
  routines_.reset();
  utc_source_.reset();
  current_engine = nullptr;
}

Engine* Engine::Current() {
  return current_engine;
}

// ---------------------------------------------------------------- frame

void Engine::Tick(float dt) {
  if (!(dt >= 0.0f)) dt = 0.0f;  // also catches NaN
  // 1. time
  unscaled_delta_ = dt;
  delta_ = dt * time_scale_;
  ++frame_count_;
  elapsed_ += delta_;
  unscaled_elapsed_ += unscaled_delta_;
  realtime_ = clock_->RealtimeSeconds();

  // 2. early systems (by index: one may add another, which then runs this frame too)
  in_early_updates_ = true;
  for (size_t i = 0; i < early_updates_.size(); ++i) {
    EarlyUpdate& e = *early_updates_[i];
    if (e.removed || !e.update) continue;
    running_early_ = &e;
    e.update();
    running_early_ = nullptr;
    if (e.replacement) {
      e.update = std::move(*e.replacement);
      e.replacement.reset();
    }
  }
  in_early_updates_ = false;
  EraseRemovedEarlyUpdates();

  // 3. scene operations requested before now
  running_ops_.swap(pending_ops_);
  for (auto& op : running_ops_) RunSceneOperation(*op);
  running_ops_.clear();

  // 4. Start
  RunStarts();

  // 5. Update (the lists stand still until step 5 of the next frame: nothing is freed before)
  if (updatables_generation_ != Lifecycle::UpdateOrderGeneration()) CollectUpdatables();
  for (Component* c : updates_) {
    if (Runs(*c)) c->Update();
  }

  // 6, 7. routines and tweens
  routines_->Tick(delta_, unscaled_delta_);
  tweens_->Tick(delta_, unscaled_delta_);

  // 8. LateUpdate
  for (Component* c : late_updates_) {
    if (Runs(*c)) c->LateUpdate();
  }

  // 9. deferred destroys
  RunDestroys();
}

void Engine::AddEarlyUpdate(std::string name, std::function<void()> update) {
  for (auto& e : early_updates_) {
    if (e->removed || e->name != name) continue;
    // The running system's own function stays alive until its call returns.
    if (e.get() == running_early_) {
      e->replacement = std::move(update);
    } else {
      e->update = std::move(update);
    }
    return;
  }
  auto e = std::make_unique<EarlyUpdate>();
  e->name = std::move(name);
  e->update = std::move(update);
  early_updates_.push_back(std::move(e));
}

bool Engine::RemoveEarlyUpdate(std::string_view name) {
  auto it = std::find_if(early_updates_.begin(), early_updates_.end(),
                         [&](const auto& e) { return !e->removed && e->name == name; });
  if (it == early_updates_.end()) return false;
  (*it)->removed = true;
  if (!in_early_updates_) EraseRemovedEarlyUpdates();
  return true;
}

void Engine::EraseRemovedEarlyUpdates() {
  std::erase_if(early_updates_, [](const auto& e) { return e->removed; });
}

void Engine::QueueStart(Component& component) {
  pending_starts_.emplace_back(&component);
}

void Engine::RunStarts() {
  while (!pending_starts_.empty()) {
    starting_.swap(pending_starts_);
    for (auto& ref : starting_) {
      Component* c = ref.Get();
      if (c == nullptr) continue;
      c->start_queued_ = false;
      // Disabled again before its Start: it starts after its next OnEnable.
      if (!c->enabled_state_ || c->started_) continue;
      if (c->destroy_queued_ || c->GetGameObject().IsDestroyPending()) continue;
      c->started_ = true;
      Lifecycle::UpdateOrderChanged();
      c->Start();
    }
    starting_.clear();
  }
}

// Every started, active and enabled component of the live objects, in the frame's order (scenes
// in load order, then the persistent scene; objects depth first; components in the order they
// were added), without those whose hook is the base's empty one. Kept until the hierarchy or a
// component's state changes (Lifecycle::UpdateOrderGeneration): each such change is counted, and
// objects are freed only by changes that are.
void Engine::CollectUpdatables() {
  updates_.clear();
  late_updates_.clear();
  auto walk = [this](auto& self, GameObject& o) -> void {
    if (!o.live_) return;
    for (auto& c : o.components_) {
      if (!c->enabled_state_ || !c->started_) continue;
      if (!c->update_is_empty_) updates_.push_back(c.get());
      if (!c->late_update_is_empty_) late_updates_.push_back(c.get());
    }
    for (auto& child : o.children_) self(self, *child);
  };
  for (auto& s : scenes_) {
    for (auto& r : s->roots) walk(walk, *r);
  }
  for (auto& r : persistent_->roots) walk(walk, *r);
  updatables_generation_ = Lifecycle::UpdateOrderGeneration();
}

// ---------------------------------------------------------------- objects

GameObject* Engine::CreateGameObject(std::string name, GameObject* parent) {
  if (parent != nullptr && parent->scene_ == nullptr) {
    // Under a template's object: it stays asleep with the template.
    return Lifecycle::AppendChild(*parent, Lifecycle::NewObject(std::move(name)));
  }
  SceneData* scene = active_ != nullptr ? active_ : persistent_.get();
  return Lifecycle::Place(Lifecycle::NewObject(std::move(name)), parent, scene);
}

GameObject* Engine::CreateGameObject(std::string name, Scene scene) {
  SceneData* data = FindScene(scene.Handle());
  if (data == nullptr) {
    ReportEngineError("CreateGameObject('" + name + "'): the scene is not loaded");
    data = active_ != nullptr ? active_ : persistent_.get();
  }
  return Lifecycle::Place(Lifecycle::NewObject(std::move(name)), nullptr, data);
}

void Engine::Destroy(GameObject* object) {
  if (object == nullptr || object->destroy_queued_ || object->dying_) return;
  if (object->scene_ == nullptr) {
    ReportEngineError("Destroy('" + object->Name() +
                      "'): a template's objects cannot be destroyed");
    return;
  }
  object->destroy_queued_ = true;
  ChangeMarks::Content(*object);
  pending_destroys_.emplace_back(object);
}

void Engine::Destroy(Component* component) {
  if (component == nullptr || component->destroy_queued_ || component->dying_) return;
  if (component->owner_->scene_ == nullptr) {
    ReportEngineError("Destroy: a template's components cannot be destroyed");
    return;
  }
  component->destroy_queued_ = true;
  pending_destroys_.emplace_back(component);
}

void Engine::RunDestroys() {
  for (int round = 0; round < kMaxDestroyRounds && !pending_destroys_.empty(); ++round) {
    destroying_.swap(pending_destroys_);
    for (auto& ref : destroying_) {
      Object* o = ref.Get();
      if (o == nullptr) continue;  // went with its parent or its scene
      if (auto* go = dynamic_cast<GameObject*>(o)) {
        Lifecycle::DestroyObjectNow(*go);
      } else if (auto* c = dynamic_cast<Component*>(o)) {
        Lifecycle::DestroyComponentNow(*c);
      }
    }
    destroying_.clear();
  }
}

void Engine::DontDestroyOnLoad(GameObject* object) {
  if (object == nullptr) return;
  GameObject* root = object;
  while (root->parent_ != nullptr) root = root->parent_;
  if (root->scene_ == nullptr) {
    ReportEngineError("DontDestroyOnLoad('" + object->Name() + "'): not in a scene");
    return;
  }
  if (root->scene_ == persistent_.get() || root->dying_) return;
  std::unique_ptr<GameObject> owned = Lifecycle::Detach(*root);
  Lifecycle::Place(std::move(owned), nullptr, persistent_.get());
}

std::vector<GameObject*> Engine::FindObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  ForEachObject(false, [&](GameObject& go) {
    if (go.Tag() == tag) out.push_back(&go);
    return false;
  });
  return out;
}

void Engine::ForEachObject(bool include_inactive,
                           const std::function<bool(GameObject&)>& visit) const {
  auto walk = [&](auto& self, GameObject& o) -> bool {
    if (!include_inactive && !o.live_) return false;
    if (o.dying_) return false;
    if (visit(o)) return true;
    for (auto& child : o.children_) {
      if (self(self, *child)) return true;
    }
    return false;
  };
  for (auto& s : scenes_) {
    if (!s->live) continue;
    for (auto& r : s->roots) {
      if (walk(walk, *r)) return;
    }
  }
  for (auto& r : persistent_->roots) {
    if (walk(walk, *r)) return;
  }
}

// ---------------------------------------------------------------- focus

void Engine::NotifyFocusLost() {
  if (!has_focus_) return;
  has_focus_ = false;
  realtime_ = clock_->RealtimeSeconds();
  focus_lost_at_ = realtime_;
  SendFocus(false, 0.0);
}

void Engine::NotifyFocusRegained() {
  if (has_focus_) return;
  has_focus_ = true;
  realtime_ = clock_->RealtimeSeconds();
  SendFocus(true, realtime_ - focus_lost_at_);
}

void Engine::SendFocus(bool focus, double seconds) {
  std::vector<Ref<Component>> targets;
  ForEachObject(false, [&](GameObject& go) {
    for (auto& c : go.components_) {
      if (c->enabled_state_) targets.emplace_back(c.get());
    }
    return false;
  });
  for (auto& ref : targets) {
    Component* c = ref.Get();
    if (c == nullptr || !c->enabled_state_) continue;
    if (focus) {
      c->OnFocusRegained(seconds);
    } else {
      c->OnFocusLost();
    }
  }
  focus_changed_.Raise(focus);
}

// ---------------------------------------------------------------- free functions

namespace {
Engine& RequireEngine() {
  assert(Engine::Current() != nullptr && "no engine::Engine is running");
  return *Engine::Current();
}
}  // namespace

GameObject* CreateGameObject(std::string name, GameObject* parent) {
  return RequireEngine().CreateGameObject(std::move(name), parent);
}

void Destroy(GameObject* object) {
  if (Engine* e = Engine::Current()) e->Destroy(object);
}

void Destroy(Component* component) {
  if (Engine* e = Engine::Current()) e->Destroy(component);
}

void DontDestroyOnLoad(GameObject* object) {
  if (Engine* e = Engine::Current()) e->DontDestroyOnLoad(object);
}

}  // namespace engine
