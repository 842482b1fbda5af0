// RedeemStorePromise: the promise a purchase's caller waits on, with a flag saying whether a
// caller waits at all. Settling it clears the flag; settled while no caller waits (a purchase
// delivered from an earlier run), the fallback runs instead.
#pragma once

#include <functional>

#include "frame/promise/promise.h"

namespace zq {

class RedeemStorePromise {
 public:
  ::zq::Promise<> Promise;

  void Enable() { active_ = true; }
  bool IsActive() const { return active_; }
  void FulFill(const std::function<void()>& fallback) {
    const bool wasActive = active_;
    active_ = false;
    if (wasActive) {
      Promise.Fulfill();
    } else if (fallback) {
      fallback();
    }
  }
  void ReportFail(const ZqError& error, const std::function<void(const ZqError&)>& fallback) {
    const bool wasActive = active_;
    active_ = false;
    if (wasActive) {
      Promise.ReportFail(error);
    } else if (fallback) {
      fallback(error);
    }
  }
  void Reset() {
    active_ = false;
    Promise.Reset();
  }

 private:
  bool active_ = false;
};

}  // namespace zq
