/*
 * Turns a screen name and a unit name into one open-screen event for the telemetry dispatcher.
 */
#include "analytics/tracking/send_screen_tracking_event_command.h"

#include "frame/telemetry/telemetry_events.h"

namespace zq {

void SendScreenTrackingEventCommand::Execute(const std::string& screenName,
                                             const std::string& unitName) {
  // A null dispatcher makes the call a no-op.
  if (!_telemetryDispatcher) return;
  _telemetryDispatcher->Dispatch(OpenScreenTelemetryEvent(screenName, unitName));
}

}  // namespace zq
