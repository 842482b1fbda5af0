// IUpdatable and IFocusTrigger: the per-frame and focus callbacks of plain objects, registered
// with EngineCallbacksSystem.
//
// Each carries an alive token that dies with the object, so an object destroyed while still
// registered reads as an empty entry (skipped, then removed) rather than a dangling pointer.
// Registered objects should still unregister before they are recycled or destroyed.
#pragma once

#include <cstdint>
#include <memory>

namespace zq {

namespace internal {

// A token that dies with its holder; a copy of the holder gets a token of its own.
class AliveToken {
 public:
  AliveToken() = default;
  AliveToken(const AliveToken&) {}
  AliveToken& operator=(const AliveToken&) { return *this; }
  std::weak_ptr<const void> Watch() const { return token_; }

 private:
  std::shared_ptr<const int> token_ = std::make_shared<const int>(0);
};

}  // namespace internal

class IUpdatable {
 public:
  virtual ~IUpdatable() = default;
  // Called once per frame while registered.
  virtual void BetterUpdate() = 0;

  std::weak_ptr<const void> UpdatableAliveToken() const { return alive_.Watch(); }

 private:
  internal::AliveToken alive_;
};

class IFocusTrigger {
 public:
  virtual ~IFocusTrigger() = default;
  virtual void OnLoseFocus() = 0;
  // pMillisOnBackground: the real time spent without focus, in milliseconds.
  virtual void OnRecoverFocus(int64_t pMillisOnBackground) = 0;

  std::weak_ptr<const void> FocusAliveToken() const { return alive_.Watch(); }

 private:
  internal::AliveToken alive_;
};

}  // namespace zq
