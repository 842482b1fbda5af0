/*
 * Starts the crash-reporting hub on demand and copes with having none.
 */
#include "startup/composition/app_center_behavior.h"

#include <utility>

namespace zq {

AppCenterBehavior::AppCenterBehavior(std::shared_ptr<sdk::crashes::ICrashReporting> hub,
                                     std::string appSecret)
    : hub_(std::move(hub)), appSecret_(std::move(appSecret)) {}

bool AppCenterBehavior::StartIfNeeded() {
  if (!hub_) return false;
  if (!hub_->IsStarted()) {
    hub_->Start(appSecret_, {sdk::crashes::Service::Analytics, sdk::crashes::Service::Crashes});
  }
  // Asked again after Start, because a hub without a secret stays off.
  return hub_->IsStarted();
}

}  // namespace zq
