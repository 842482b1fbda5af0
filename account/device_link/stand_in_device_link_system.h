// StandInDeviceLinkSystem: an IDeviceLinkSystem without a storefront: Initialize succeeds at
// once (or fails, when made so) and the player is never linked.
#pragma once

#include "backend/user/i_device_link_system.h"

namespace zq {

class StandInDeviceLinkSystem : public IDeviceLinkSystem {
 public:
  explicit StandInDeviceLinkSystem(bool succeeds = true) : succeeds_(succeeds) {}

  void Initialize(std::function<void()> onSuccess, std::function<void()> onFail) override {
    ++initializeCalls;
    const std::function<void()>& outcome = succeeds_ ? onSuccess : onFail;
    if (outcome) outcome();
  }
  bool IsTheUserLinkedWithFacebookStorefront() const override { return false; }

  int initializeCalls = 0;

 private:
  bool succeeds_;
};

}  // namespace zq
