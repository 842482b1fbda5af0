// engine::Ref<T>: a weak handle to a game object or a component.
//
// Scene objects are owned by their scene's hierarchy (or by a template); code that merely points
// at one holds a Ref. A Ref reads null once its object has been freed, which for engine::Destroy
// happens at the end of the frame. Comparisons look at what the Refs point to now, so a Ref to a
// destroyed object equals nullptr.
//
//   engine::Ref<Button> button = go->GetComponent<Button>();
//   ...
//   if (button) button->SetInteractable(false);
//
// A Ref keeps nothing alive; it is not for ownership, and it is not thread-safe (nothing in the
// engine is).
#pragma once

#include <cassert>
#include <concepts>
#include <cstddef>
#include <memory>

#include "platform/engine/object.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: implicit, as a pointer would be
  // From an engine object (a GameObject or a component type).
  Ref(T* object)  // NOLINT: implicit, as a pointer would be
      requires std::derived_from<std::remove_const_t<T>, Object> : ptr_(object) {
    if (object) token_ = object->AliveToken();
  }
  // From a pointer into an engine object, for an interface a component implements: the Ref
  // follows `owner`'s life.
  Ref(T* pointer, const Object& owner) : token_(owner.AliveToken()), ptr_(pointer) {}

  template <class U>
  requires(std::convertible_to<U*, T*> && !std::same_as<U, T>)
      Ref(const Ref<U>& other)  // NOLINT: implicit up-cast
      : token_(other.token_), ptr_(other.ptr_) {}

  // The object, or nullptr once it is gone.
  T* Get() const noexcept { return ptr_ != nullptr && !token_.expired() ? ptr_ : nullptr; }
  explicit operator bool() const noexcept { return Get() != nullptr; }
  T* operator->() const {
    T* p = Get();
    assert(p != nullptr && "engine::Ref used after its object was destroyed");
    return p;
  }
  T& operator*() const { return *operator->(); }

  void Reset() {
    token_.reset();
    ptr_ = nullptr;
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  template <class U>
  friend class Ref;

  std::weak_ptr<const void> token_;
  T* ptr_ = nullptr;
};

}  // namespace engine
