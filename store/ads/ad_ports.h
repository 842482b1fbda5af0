// What the rewarded-video service asks of its neighbours, declared at the least it needs:
// whether the device is online. The ads watched to the end are counted by the telemetry user
// state (frame/telemetry/i_telemetry_user_state.h).
#pragma once

#include "platform/engine/http/network_reachability.h"

namespace zq {

class IInternetConnectionState {
 public:
  virtual ~IInternetConnectionState() = default;
  virtual bool IsInternetConnectionOn() const = 0;
};

// Any network reachability the engine reports counts as online.
class InternetConnectionState final : public IInternetConnectionState {
 public:
  bool IsInternetConnectionOn() const override {
    return engine::GetNetworkReachability() != engine::NetworkReachability::NotReachable;
  }
};

}  // namespace zq
