// EngineCallbacksSystem: the one persistent component that hands the engine's frame and focus
// callbacks to plain objects. Every frame it publishes the frame's delta (deltaTime) and calls
// BetterUpdate() on every registered IUpdatable, in registration order; on focus changes it
// calls the registered IFocusTrigger objects, with the real time spent in background.
//
//   auto* callbacks = UniqueInstanceLocator::GetSceneComponent<EngineCallbacksSystem>();
//   callbacks->AddUpdateTrigger(timer);      // timer->BetterUpdate() from the next pass on
//   callbacks->RemoveUpdateTrigger(timer);
//
// The pass reads the list's length at every step: an object registered during the pass behind
// the current index runs in the same frame, and a removal takes effect at once (the entry right
// behind a removed one at or before the current index is skipped that frame). Entries whose
// object has been destroyed are skipped and dropped after the pass.
//
// The first request through the locator creates the component on a new scene object (named
// after the type), which it keeps across scene loads; Clear() (on every restart) drops every
// registration and destroys that object.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "frame/callbacks/i_updatable.h"
#include "frame/locator/i_unique_instance.h"
#include "platform/engine/component.h"

namespace zq {

class EngineCallbacksSystem : public engine::Component, public IUniqueInstance {
 public:
  static constexpr size_t MAGIC_CAPACITY = 100;

  // The engine's delta time of the current frame, in seconds; written at the start of each pass.
  static inline float deltaTime = 0.f;

  EngineCallbacksSystem();

  // With isUnique, an earlier registration of the same object is removed first; then the
  // object is appended.
  void AddUpdateTrigger(IUpdatable* pObject, bool isUnique = true);
  // Removes the first registration of the object, at once.
  void RemoveUpdateTrigger(IUpdatable* pObject);
  void AddFocusTrigger(IFocusTrigger* pObject, bool isUnique = true);
  void RemoveFocusTrigger(IFocusTrigger* pObject);

  // Empties both lists and destroys the component's scene object.
  void Clear() override;

  size_t UpdateCount() const { return updateScripts_.size(); }
  size_t FocusCount() const { return focusScripts_.size(); }

 protected:
  void Awake() override;
  void Update() override;
  void OnFocusLost() override;
  void OnFocusRegained(double seconds_in_background) override;

 private:
  template <class T>
  struct Entry {
    T* object;
    std::weak_ptr<const void> alive;
    T* Get() const { return alive.expired() ? nullptr : object; }
  };

  std::vector<int32_t> toRemove_;
  std::vector<Entry<IUpdatable>> updateScripts_;
  std::vector<Entry<IFocusTrigger>> focusScripts_;
  float onBackgroundTime_ = 0.f;
  bool isAwaken_ = false;
};

}  // namespace zq
