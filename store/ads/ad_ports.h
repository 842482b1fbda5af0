// What the rewarded-video service asks of its neighbours, declared at the least it needs:
// whether the device is online, and who counts the ads watched to the end (the telemetry user
// state of analytics reporting binds itself to it).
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

class IPlayerWatchedAdListener {
 public:
  virtual ~IPlayerWatchedAdListener() = default;
  // One more ad watched to the end.
  virtual void PlayerWatchedAd() = 0;
};

}  // namespace zq
