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
//   OnDisable        each time it stops being active and enabled (deactivation, destroy, unload)
//   OnDestroy        once, when destroyed or unloaded, if Awake ran
//
// Focus hooks run on every active and enabled component: OnFocusLost when the application
// loses focus, OnFocusRegained with the seconds spent without focus (real time).
//
// A component's destructor must not call the engine: it may run after the engine is gone.
#pragma once

#include <string>

#include "platform/engine/fwd.h"
#include "platform/engine/object.h"

namespace engine {

class Component : public Object {
 public:
  ~Component() override;

  // The object this component is attached to. Valid from Awake on (not in the constructor).
  GameObject& GetGameObject() const { return *owner_; }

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

 protected:
  Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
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
  bool enabled_ = true;
  bool awakened_ = false;
  bool enabled_state_ = false;
  bool started_ = false;
  bool start_queued_ = false;
  bool dying_ = false;
  bool destroy_queued_ = false;
};

}  // namespace engine

// The lookup templates above are defined at the end of game_object.h.
#include "platform/engine/game_object.h"
