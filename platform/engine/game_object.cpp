/*
 * Turns changes in an object tree into component hooks, with one cached flag per object, live_,
 * deciding whether its components run. SetActive, SetParent and Attach change the tree or a flag
 * and then call Lifecycle, where RefreshLive carries the new state down the tree and SyncComponent
 * works out which of Awake, OnEnable or OnDisable is due. Destroying an object marks its subtree
 * dying first, so the same path disables it before OnDestroy runs and memory is freed. Hooks may
 * change the tree while it is being walked, so the walks go by index or over a snapshot of Refs.
 */
#include "platform/engine/game_object.h"

#include <algorithm>
#include <cassert>
#include <typeindex>
#include <typeinfo>

#include "platform/engine/change_marks.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/diagnostics.h"
#include "platform/engine/engine.h"
#include "platform/engine/internal/lifecycle.h"
#include "platform/engine/internal/scene_data.h"
#include "platform/engine/log/log.h"
#include "platform/routines/scheduler.h"
#include "platform/tween/tween.h"

namespace engine {

using internal::Lifecycle;

// ---------------------------------------------------------------- Component

Component::~Component() = default;

// Reaching this base body is taken as the sign that the component has no per-frame work. The first
// call sets the flag and reports an order change; later calls return at once, so the report goes
// out once per component.
void Component::Update() {
  if (update_is_empty_) return;
  update_is_empty_ = true;
  Lifecycle::UpdateOrderChanged();
}

void Component::LateUpdate() {
  if (late_update_is_empty_) return;
  late_update_is_empty_ = true;
  Lifecycle::UpdateOrderChanged();
}

// Before the component is attached only the flag is stored, and Attach acts on it later.
// Afterwards OnEnable or OnDisable runs inside this call.
void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (owner_ != nullptr) Lifecycle::SyncComponent(*this);
}

// typeid on *this gives the derived class, not Component. Unregistered types fall back to the
// implementation's own type name, which may be mangled.
std::string Component::TypeName() const {
  if (const ComponentType* type =
          ComponentRegistry::Global().Find(std::type_index(typeid(*this)))) {
    return type->Name();
  }
  return typeid(*this).name();
}

routines::Handle Component::StartRoutine(routines::Routine routine) {
  if (!routine) return {};
  if (owner_ == nullptr || !owner_->IsLive() || dying_) {
    Log::Warning("StartRoutine refused: " + TypeName() + " is not on an active object");
    return {};
  }
  routines::Scheduler* scheduler = routines::Scheduler::Current();
  if (scheduler == nullptr) {
    Log::Warning("StartRoutine refused: no routine scheduler");
    return {};
  }
  // A handle means something only to the scheduler that issued it, so after a change of scheduler
  // the old list is dropped without killing anything.
  if (scheduler != routine_scheduler_) {
    routines_.clear();
    routine_scheduler_ = scheduler;
  }
  // Routines that ended by themselves stay listed until this sweep; without it the list would grow
  // with each start.
  std::erase_if(routines_, [scheduler](routines::Handle h) { return !scheduler->IsRunning(h); });
  // Start runs the routine's first step before the handle is in routines_, so a StopAllRoutines
  // made by that step cannot find it. The counter reveals such a stop: if it was 3 here and is 4
  // afterwards, the new routine is killed too.
  const uint64_t stops = routine_stops_;
  routines::Handle handle = scheduler->Start(std::move(routine), AliveToken());
  if (!handle || !scheduler->IsRunning(handle)) return handle;  // ended before its first wait
  // Its first step stopped this component's routines (a disable, say): it goes with them.
  if (routine_stops_ != stops) {
    scheduler->Kill(handle);
    return handle;
  }
  routines_.push_back(handle);
  return handle;
}

// Stops a routine only if it is in this component's own list and its scheduler is current. The
// handle is erased before Kill, because the routine's destructors may change routines_ and leave
// the iterator dangling.
bool Component::StopRoutine(routines::Handle routine) {
  if (!routine || routine_scheduler_ == nullptr ||
      routines::Scheduler::Current() != routine_scheduler_)
    return false;
  auto it = std::find(routines_.begin(), routines_.end(), routine);
  if (it == routines_.end()) return false;
  routines_.erase(it);
  return routine_scheduler_->Kill(routine);
}

void Component::StopAllRoutines() {
  // Killing runs the routines' destructors, which may start or stop routines of this component:
  // take the list first and repeat until it stays empty.
  ++routine_stops_;
  while (!routines_.empty()) {
    std::vector<routines::Handle> handles = std::move(routines_);
    // A moved-from vector has no guaranteed content, and the loop condition needs it empty.
    routines_.clear();
    routines::Scheduler* scheduler = routine_scheduler_;
    if (scheduler == nullptr || routines::Scheduler::Current() != scheduler) return;
    for (routines::Handle h : handles) scheduler->Kill(h);
  }
}

tween::Tween& Component::LinkTween(tween::Tween& tween) const {
  return LinkTo(tween, *this);
}

// Returns by value, so a chain that starts from a temporary tween does not end in a reference to a
// destroyed one.
tween::Tween Component::LinkTween(tween::Tween&& tween) const {
  LinkTo(tween, *this);
  return std::move(tween);
}

tween::Tween& LinkTo(tween::Tween& tween, const Object& owner) {
  return tween.SetLink(owner.AliveToken());
}

// ---------------------------------------------------------------- GameObject

GameObject::GameObject(internal::ObjectKey, std::string name) : name_(std::move(name)) {}

// Children first, then components, so that no component outlives the objects below it.
GameObject::~GameObject() {
  children_.clear();
  lookups_.clear();
  components_.clear();
}

bool GameObject::ActiveInHierarchy() const {
  for (const GameObject* o = this; o != nullptr; o = o->parent_) {
    if (!o->active_self_) return false;
  }
  return true;
}

// Only the object's own flag changes here. Under an inactive parent, SetActive(true) stores true,
// but ComputeLive still gives false, which equals live_, so no hook runs until the parent is
// activated.
void GameObject::SetActive(bool active) {
  if (active_self_ == active) return;
  active_self_ = active;
  ChangeMarks::Content(*this);
  Lifecycle::RefreshLive(*this);
}

// Each refusal comes before Detach, since from then on this function holds the sole ownership of
// the subtree and an early return would destroy it. The ancestor walk starts at the new parent
// itself, so it also catches an object being put under itself.
void GameObject::SetParent(GameObject* parent) {
  if (parent == parent_) return;
  for (const GameObject* p = parent; p != nullptr; p = p->parent_) {
    if (p == this) {
      ReportEngineError("SetParent: '" + name_ + "' cannot be moved under its own descendant '" +
                        parent->name_ + "'");
      return;
    }
  }
  if (dying_ || (parent != nullptr && parent->dying_)) {
    ReportEngineError("SetParent: '" + name_ + "' or its new parent is being destroyed");
    return;
  }
  if (parent == nullptr && scene_ == nullptr) {
    ReportEngineError("SetParent: '" + name_ + "' is in no scene and cannot become a root");
    return;
  }
  internal::SceneData* scene = parent != nullptr ? parent->scene_ : scene_;
  std::unique_ptr<GameObject> owned = Lifecycle::Detach(*this);
  GameObject* moved = Lifecycle::Place(std::move(owned), parent, scene);
  // Every component of the moved subtree hears of it (transforms recompute from the parent).
  std::vector<Ref<Component>> notify;
  auto collect = [&notify](auto& self, GameObject& o) -> void {
    for (auto& c : o.components_) notify.emplace_back(c.get());
    for (auto& child : o.children_) self(self, *child);
  };
  collect(collect, *moved);
  // An OnParentChanged may destroy components further down the list; their Refs then give null and
  // are skipped. By now Place has already run any enable or disable hooks caused by the move.
  for (auto& c : notify) {
    if (Component* comp = c.Get()) comp->OnParentChanged();
  }
}

// For an object in no list, its own children are searched, which cannot match, so 0 means either
// first place or no place.
int GameObject::SiblingIndex() const {
  const auto& list = parent_ != nullptr  ? parent_->children_
                     : scene_ != nullptr ? scene_->roots
                                         : children_;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == this) return static_cast<int>(i);
  }
  return 0;
}

GameObject* GameObject::FindChild(std::string_view name) const {
  for (const auto& c : children_) {
    if (c->name_ == name) return c.get();
  }
  return nullptr;
}

// Walks one path part at a time: "a/../b" goes to child a, back up, then to child b. Empty parts
// are skipped, so "/a//b" equals "a/b" and an empty path gives this object. Climbing above a root
// or missing a name gives null.
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty() && at != nullptr) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      at = at->parent_;
      continue;
    }
    at = at->FindChild(part);
  }
  return const_cast<GameObject*>(at);
}

Scene GameObject::GetScene() const {
  if (scene_ == nullptr) return Scene();
  return Scene(scene_->handle, scene_->build_index);
}

// The pointer must not be null, as Attach dereferences it at once.
Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  Attach(std::move(component));
  return raw;
}

// The owner and the list entry are set before SyncComponent, because Awake may look up this
// component or its neighbours. Remembered lookups are cleared first, since a stored null may now
// be wrong.
void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.owner_ = this;
  components_.push_back(std::move(component));
  lookups_.clear();
  ChangeMarks::Content(*this);
  Lifecycle::UpdateOrderChanged();
  Lifecycle::SyncComponent(c);
}

// Checks the ancestors as well, so an object below a queued one answers true without being queued
// itself.
bool GameObject::IsDestroyPending() const {
  for (const GameObject* o = this; o != nullptr; o = o->parent_) {
    if (o->destroy_queued_ || o->dying_) return true;
  }
  return false;
}

// ---------------------------------------------------------------- Lifecycle

namespace internal {

std::unique_ptr<GameObject> Lifecycle::NewObject(std::string name) {
  return std::make_unique<GameObject>(ObjectKey(), std::move(name));
}

// Links the child without waking it; Place follows up with RefreshLive, and another caller must do
// the same if hooks are to run.
GameObject* Lifecycle::AppendChild(GameObject& parent, std::unique_ptr<GameObject> child) {
  GameObject* raw = child.get();
  raw->parent_ = &parent;
  SetScene(*raw, parent.scene_);
  parent.children_.push_back(std::move(child));
  ChangeMarks::Content(parent);
  UpdateOrderChanged();
  return raw;
}

GameObject* Lifecycle::Place(std::unique_ptr<GameObject> object, GameObject* parent,
                             SceneData* scene) {
  GameObject* raw = object.get();
  if (parent != nullptr) {
    AppendChild(*parent, std::move(object));
  } else {
    raw->parent_ = nullptr;
    SetScene(*raw, scene);
    if (scene == nullptr) {
      // The engine always passes a scene for a root (the persistent one at worst).
      assert(false && "root object placed in no scene");
      ReportEngineError("object '" + raw->name_ + "' placed in no scene; dropped");
      return nullptr;
    }
    scene->roots.push_back(std::move(object));
    UpdateOrderChanged();
  }
  ChangeMarks::Placement(*raw);
  // Comes last because the hooks it runs may read the parent, the scene and the sibling list.
  RefreshLive(*raw);
  return raw;
}

// Keeps the rule that a whole subtree shares one scene pointer.
void Lifecycle::SetScene(GameObject& object, SceneData* scene) {
  object.scene_ = scene;
  for (auto& c : object.children_) SetScene(*c, scene);
}

// Hands ownership to the caller, so dropping the result destroys the subtree. scene_ and live_
// stay as they were: an object moved from one live parent to another is still live when Place
// compares, and gets neither OnDisable nor OnEnable.
std::unique_ptr<GameObject> Lifecycle::Detach(GameObject& object) {
  auto& list = object.parent_ != nullptr  ? object.parent_->children_
               : object.scene_ != nullptr ? object.scene_->roots
                                          : object.children_;  // never matches: detached
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &object; });
  if (it == list.end()) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(*it);
  list.erase(it);
  if (object.parent_ != nullptr) ChangeMarks::Content(*object.parent_);
  object.parent_ = nullptr;
  UpdateOrderChanged();
  return owned;
}

namespace {
// Relies on the parent's cached flag instead of climbing the tree, so a parent must be refreshed
// before its children.
bool ComputeLive(const GameObject* parent, const SceneData* scene, bool dying, bool active) {
  if (dying || !active || scene == nullptr || !scene->live) return false;
  return parent == nullptr || parent->IsLive();
}
}  // namespace

// If the flag is unchanged the walk stops, as this object passes nothing new to those below. live_
// is set before any hook, so a nested SetActive compares against the new state.
void Lifecycle::RefreshLive(GameObject& object) {
  bool want = ComputeLive(object.parent_, object.scene_, object.dying_, object.active_self_);
  if (want == object.live_) return;
  object.live_ = want;
  UpdateOrderChanged();
  Ref<GameObject> self(&object);
  // The size is read again on each turn because a hook may add components and reallocate the list.
  for (size_t i = 0; i < object.components_.size(); ++i) SyncComponent(*object.components_[i]);
  if (!self) return;
  // Hooks may move children away or add new ones (which wake on their own): walk a snapshot and
  // skip those that left.
  std::vector<Ref<GameObject>> children;
  children.reserve(object.children_.size());
  for (auto& c : object.children_) children.emplace_back(c.get());
  for (auto& c : children) {
    GameObject* child = c.Get();
    if (child != nullptr && child->parent_ == &object) RefreshLive(*child);
  }
}

void Lifecycle::SyncComponent(Component& c) {
  GameObject& o = *c.owner_;
  if (o.live_ && !c.awakened_ && !c.dying_) {
    // Set before the call, so that an Awake which calls SetEnabled and re-enters here is not run
    // twice.
    c.awakened_ = true;
    c.Awake();
  }
  // Computed after Awake, which may have disabled the component or deactivated its object. A
  // component attached disabled to a live object gets Awake but no OnEnable.
  bool want = o.live_ && c.enabled_ && c.awakened_ && !c.dying_;
  if (want == c.enabled_state_) return;
  c.enabled_state_ = want;
  ChangeMarks::Content(o);
  UpdateOrderChanged();
  if (want) {
    c.OnEnable();
    // OnEnable may have switched the component off again, in which case no start is queued. The
    // two start flags keep it from being queued twice.
    if (c.enabled_state_ && !c.started_ && !c.start_queued_) {
      if (Engine* e = Engine::Current()) {
        c.start_queued_ = true;
        e->QueueStart(c);
      }
    }
  } else {
    c.OnDisable();
    // Its routines stop with it (including any OnDisable started).
    c.StopAllRoutines();
  }
}

void Lifecycle::MarkDying(GameObject& object) {
  object.dying_ = true;
  for (auto& c : object.children_) MarkDying(*c);
}

// Components that never woke get no OnDestroy. dying_ is set before the hook, so a repeated pass
// cannot call it again; an object's own components come before those of its children.
void Lifecycle::CallOnDestroy(GameObject& object) {
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (c.awakened_ && !c.dying_) {
      c.dying_ = true;
      c.OnDestroy();
    }
    c.dying_ = true;
    c.StopAllRoutines();
  }
  for (size_t i = 0; i < object.children_.size(); ++i) CallOnDestroy(*object.children_[i]);
}

void Lifecycle::DestroyObjectNow(GameObject& object) {
  MarkDying(object);
  // The root's state changes first, then its subtree follows (parent before child).
  RefreshLive(object);
  CallOnDestroy(object);
  std::unique_ptr<GameObject> owned = Detach(object);
  owned.reset();
}

void Lifecycle::DestroyComponentNow(Component& c) {
  GameObject& o = *c.owner_;
  bool awakened = c.awakened_;
  // With dying_ set, SyncComponent can only disable: it runs OnDisable if the component was
  // enabled and cannot wake one that never ran.
  c.dying_ = true;
  SyncComponent(c);
  if (awakened) c.OnDestroy();
  c.StopAllRoutines();
  // Searched after the hooks, which may have shifted the list. Erasing frees the component, so the
  // lines below use only its owner.
  auto it = std::find_if(o.components_.begin(), o.components_.end(),
                         [&](auto& p) { return p.get() == &c; });
  if (it != o.components_.end()) o.components_.erase(it);
  o.lookups_.clear();
  ChangeMarks::Content(o);
  UpdateOrderChanged();
}

// Works in whole passes: all roots are marked dying before the first hook, and all are disabled
// before the first OnDestroy. With the scene's live flag off, ComputeLive is false for objects
// created meanwhile.
void Lifecycle::DestroySceneObjects(SceneData& scene) {
  scene.live = false;
  std::vector<Ref<GameObject>> roots;
  for (auto& r : scene.roots) roots.emplace_back(r.get());
  for (auto& r : roots) {
    if (GameObject* o = r.Get()) MarkDying(*o);
  }
  for (auto& r : roots) {
    if (GameObject* o = r.Get()) RefreshLive(*o);
  }
  for (auto& r : roots) {
    if (GameObject* o = r.Get()) CallOnDestroy(*o);
  }
  // Objects made by these hooks in this scene never woke; they go too.
  scene.roots.clear();
  UpdateOrderChanged();
}

}  // namespace internal

}  // namespace engine
