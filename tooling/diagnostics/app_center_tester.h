// AppCenterTester: a developer's check that the crash-reporting hub's analytics receive an
// event: SendEvent() tracks "Qrv.Apps.Android.ScreenView" with Qrv.ScreenName = "Competitions"
// and logs "Launching event".
//
// TestCompression: a placeholder of the compression test scene; its start and per-frame
// handlers do nothing.
#pragma once

#include <memory>

#include "platform/sdk/analytics/tracking/event_tracking.h"

namespace zq {

class AppCenterTester {
 public:
  static constexpr const char* kEventName = "Qrv.Apps.Android.ScreenView";

  explicit AppCenterTester(std::shared_ptr<sdk::analytics::IEventTracking> tracking)
      : tracking_(std::move(tracking)) {}

  // Logs and does nothing else without a tracking service.
  void SendEvent();

 private:
  std::shared_ptr<sdk::analytics::IEventTracking> tracking_;
};

class TestCompression {
 public:
  void Start() {}
  void Update() {}
};

}  // namespace zq
