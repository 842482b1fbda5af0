// engine::Component: behaviour attached to a game object, with the engine's lifecycle.
//
// A component is created by GameObject::AddComponent<T>(...) (or by a template) and owned by its
// game object. The engine calls the lifecycle hooks below; derived classes override the ones
// they need. The order for one component:
//
//   Awake            once, when its object is first active in a loaded scene (also if the
//                    component itself is disabled)
//   OnEnable         each time it becomes active and enabled
//   Start            once, in the first frame step after it was first enabled, before its first
//                    Update (a component enabled during Update starts in the next frame)
//   Update           every frame while active and enabled, once started
//   LateUpdate       every frame after the routines and tweens, while active and enabled
//                    (a component that does not override one of the two is left out of that
//                    loop after its first call; an override must not call the base's one)
//   OnDisable        each time it stops being active and enabled (deactivation, destroy, unload)
//   OnDestroy        once, when destroyed or unloaded, if Awake ran
//
// Focus hooks run on every active and enabled component: OnFocusLost when the application
// loses focus, OnFocusRegained with the seconds spent without focus (real time).
//
// Routines started with StartRoutine belong to the component: they are killed (their frames
// destroyed at once) when it stops being active and enabled (right after OnDisable: disable,
// deactivation, destroy, unload) and when it is destroyed, so a routine may capture `this`.
// They are also bound to the component's alive token, so none is resumed after the component
// is freed. Tweens are tied to an object's life with LinkTween or engine::LinkTo (destroy only:
// a linked tween keeps playing while its object is inactive).
//
//   void Awake() override { blink_ = StartRoutine(Blink()); }
//   routines::Routine Blink() { for (;;) { Toggle(); co_await routines::WaitSeconds(0.5f); } }
//   LinkTween(tween::To(...));
//
// A component's destructor must not call the engine: it may run after the engine is gone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/fwd.h"
#include "platform/engine/object.h"
#include "platform/routines/routine.h"

namespace routines {
class Scheduler;
}
namespace tween {
class Tween;
}

namespace engine {

class Component : public Object {
 public:
  ~Component() override;

  // The object this component is attached to. Valid from Awake on (not in the constructor).
  GameObject& GetGameObject() const { return *owner_; }
  // Whether it has an object yet (not while it is being constructed).
  bool IsAttached() const { return owner_ != nullptr; }

  // The component's own switch; it runs only when enabled and its object is active.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  // True between OnEnable and OnDisable: the object is live and the component enabled.
  bool IsActiveAndEnabled() const { return enabled_state_; }

  // Shortcuts to the owner's lookups.
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool include_inactive = false) const;

  // The name this component type was registered under, or the C++ type name if none.
  std::string TypeName() const;

  // Starts the routine on the current scheduler, owned by this component (see above). Refused
  // (empty handle, the routine never runs, a warning is logged) while the object is not active
  // in a loaded scene, once the component is being destroyed, or without a current scheduler.
  routines::Handle StartRoutine(routines::Routine routine);
  // Kills one routine this component started; false if it is not one of them or has ended.
  bool StopRoutine(routines::Handle routine);
  // Kills every routine this component started.
  void StopAllRoutines();

  // Links the tween to this component's life (see engine::LinkTo); returns it for chaining.
  tween::Tween& LinkTween(tween::Tween& tween) const;
  tween::Tween LinkTween(tween::Tween&& tween) const;

 protected:
  Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The base's hooks do nothing, and mark the component so that the frame leaves it out.
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnFocusLost() {}
  virtual void OnFocusRegained(double seconds_in_background) {}
  // Called after the object (or an ancestor) got a new parent.
  virtual void OnParentChanged() {}

 private:
  friend class GameObject;
  friend class Engine;
  friend class internal::Lifecycle;

  GameObject* owner_ = nullptr;
  // The scheduler this component's routines run on, and their handles (ended ones are pruned
  // as new ones start).
  routines::Scheduler* routine_scheduler_ = nullptr;
  std::vector<routines::Handle> routines_;
  uint64_t routine_stops_ = 0;  // counts StopAllRoutines calls
  bool enabled_ = true;
  bool awakened_ = false;
  bool enabled_state_ = false;
  bool started_ = false;
  bool start_queued_ = false;
  bool dying_ = false;
  bool destroy_queued_ = false;
  // Set the first time the base's empty Update / LateUpdate ran.
  bool update_is_empty_ = false;
  bool late_update_is_empty_ = false;
};

// Ties the tween (or sequence) to the object's alive token: once the object is freed the tween
// is dead and fires nothing (tween::Tween::SetLink). Returns the tween for chaining.
tween::Tween& LinkTo(tween::Tween& tween, const Object& owner);

}  // namespace engine

// The lookup templates above are defined at the end of game_object.h.
#include "platform/engine/game_object.h"
