/*
 * Sends one fixed event if a tracking service is set; the log line appears either way.
 */
#include "tooling/diagnostics/app_center_tester.h"

#include "frame/logging/logger_util.h"

namespace zq {

void AppCenterTester::SendEvent() {
  if (tracking_) tracking_->TrackEvent(kEventName, {{"Qrv.ScreenName", "Competitions"}});
  LoggerUtil::Log(LoggerTags::Default, "Launching event");
}

}  // namespace zq
