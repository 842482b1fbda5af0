// AppCenterBehavior: the crash-reporting hub's start-up component, bound single in the project
// container. The Init scene's crash-reporting use case resolves it and calls StartIfNeeded: the
// hub starts once, with the application secret from the SDK settings, running its analytics
// (the tracked screen and interaction events) and its crash reports.
//
//   project.Resolve<AppCenterBehavior>()->StartIfNeeded();
//
// A hub without a configured secret stays off (the SDK says so in its log, without the secret);
// its tracked events are then kept but never sent.
#pragma once

#include <memory>
#include <string>

#include "platform/sdk/analytics/crashes/crash_reporting.h"

namespace zq {

class AppCenterBehavior {
 public:
  AppCenterBehavior(std::shared_ptr<sdk::crashes::ICrashReporting> hub, std::string appSecret);

  // Starts the hub unless it runs already; whether it runs afterwards.
  bool StartIfNeeded();
  bool IsStarted() const { return hub_ && hub_->IsStarted(); }

 private:
  std::shared_ptr<sdk::crashes::ICrashReporting> hub_;
  std::string appSecret_;  // secret: never logged
};

}  // namespace zq
