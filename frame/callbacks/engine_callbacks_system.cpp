/*
 * Keeps two lists of registered objects, one for frame updates and one for focus changes, and
 * walks them by index when the engine calls in. Each entry pairs a raw pointer with a weak token,
 * and the pointer is used only after the token shows that the object still lives. Dead update
 * entries are noted during the pass and erased after it.
 */
#include "frame/callbacks/engine_callbacks_system.h"

#include <algorithm>

#include "platform/engine/engine.h"

namespace zq {
namespace {

float RealtimeSinceStartup() {
  engine::Engine* current = engine::Engine::Current();
  return current ? static_cast<float>(current->RealtimeSinceStartup()) : 0.f;
}

// Compares addresses only and never follows the pointer, so it also finds an entry whose object is
// gone. An object that is not listed changes nothing.
template <class List, class T>
void RemoveFirst(List& list, T* object) {
  auto it = std::find_if(list.begin(), list.end(),
                         [object](const auto& entry) { return entry.object == object; });
  if (it != list.end()) list.erase(it);
}

}  // namespace

EngineCallbacksSystem::EngineCallbacksSystem() {
  // Room reserved up front, not a limit: the lists grow beyond it when needed.
  toRemove_.reserve(MAGIC_CAPACITY);
  updateScripts_.reserve(MAGIC_CAPACITY);
  focusScripts_.reserve(MAGIC_CAPACITY);
}

void EngineCallbacksSystem::Awake() {
  isAwaken_ = true;
  engine::DontDestroyOnLoad(&GetGameObject());
}

void EngineCallbacksSystem::AddUpdateTrigger(IUpdatable* pObject, bool isUnique) {
  if (!pObject) return;
  // Registering again moves the object to the end: A, B, C becomes B, C, A. Without isUnique the
  // object is listed twice and called twice per frame.
  if (isUnique) RemoveFirst(updateScripts_, pObject);
  updateScripts_.push_back({pObject, pObject->UpdatableAliveToken()});
}

void EngineCallbacksSystem::RemoveUpdateTrigger(IUpdatable* pObject) {
  RemoveFirst(updateScripts_, pObject);
}

void EngineCallbacksSystem::AddFocusTrigger(IFocusTrigger* pObject, bool isUnique) {
  if (!pObject) return;
  if (isUnique) RemoveFirst(focusScripts_, pObject);
  focusScripts_.push_back({pObject, pObject->FocusAliveToken()});
}

void EngineCallbacksSystem::RemoveFocusTrigger(IFocusTrigger* pObject) {
  RemoveFirst(focusScripts_, pObject);
}

void EngineCallbacksSystem::Update() {
  engine::Engine* current = engine::Engine::Current();
  deltaTime = current ? current->DeltaTime() : 0.f;
  // The count is read again at every step: registrations during the pass count.
  for (size_t i = 0; i < updateScripts_.size(); ++i) {
    // Looked up by index at each step because BetterUpdate may add or remove entries, which would
    // invalidate an iterator.
    if (IUpdatable* object = updateScripts_[i].Get()) {
      object->BetterUpdate();
    } else {
      toRemove_.push_back(static_cast<int32_t>(i));
    }
  }
  // Goes from the highest index down, so an erase does not shift the ones still to come: with 2
  // and 5 dead, erasing 2 first would move 5 to 4.
  for (auto it = toRemove_.rbegin(); it != toRemove_.rend(); ++it) {
    const auto index = static_cast<size_t>(*it);
    // A removal during the pass may have shortened the list since the index was recorded.
    if (index < updateScripts_.size() && !updateScripts_[index].Get()) {
      updateScripts_.erase(updateScripts_.begin() + static_cast<std::ptrdiff_t>(index));
    }
  }
  toRemove_.clear();
}

void EngineCallbacksSystem::OnFocusLost() {
  // Taken before the callbacks, so the time they use counts as background time.
  onBackgroundTime_ = RealtimeSinceStartup();
  for (size_t i = 0; i < focusScripts_.size(); ++i) {
    if (IFocusTrigger* object = focusScripts_[i].Get()) object->OnLoseFocus();
  }
}

void EngineCallbacksSystem::OnFocusRegained(double) {
  // The time comes from the clock value stored at focus loss, not from the engine's argument.
  if (!isAwaken_) return;
  const float seconds = RealtimeSinceStartup() - onBackgroundTime_;
  // The cast drops the fraction of a millisecond: 2.5 seconds gives 2500.
  const auto millis = static_cast<int64_t>(seconds * 1000.f);
  for (size_t i = 0; i < focusScripts_.size(); ++i) {
    if (IFocusTrigger* object = focusScripts_[i].Get()) object->OnRecoverFocus(millis);
  }
}

void EngineCallbacksSystem::Clear() {
  updateScripts_.clear();
  focusScripts_.clear();
  toRemove_.clear();
  engine::Destroy(&GetGameObject());
}

}  // namespace zq
