// SendScreenTrackingEventCommand: ISendScreenTrackingEventCommand over the telemetry
// dispatcher. It keeps nothing between calls.
#pragma once

#include <memory>

#include "analytics/tracking/i_send_screen_tracking_event_command.h"
#include "frame/telemetry/telemetry_system.h"

namespace zq {

class SendScreenTrackingEventCommand final : public ISendScreenTrackingEventCommand {
 public:
  explicit SendScreenTrackingEventCommand(std::shared_ptr<ITelemetryDispatcher> telemetryDispatcher)
      : _telemetryDispatcher(std::move(telemetryDispatcher)) {}

  void Execute(const std::string& screenName, const std::string& unitName) override;

 private:
  std::shared_ptr<ITelemetryDispatcher> _telemetryDispatcher;
};

}  // namespace zq
