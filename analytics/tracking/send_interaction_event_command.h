// SendInteractionEventCommand: ISendInteractionEventCommand over the telemetry dispatcher. It
// keeps nothing between calls.
#pragma once

#include <memory>

#include "analytics/tracking/i_send_interaction_event_command.h"
#include "frame/telemetry/telemetry_system.h"

namespace zq {

class SendInteractionEventCommand final : public ISendInteractionEventCommand {
 public:
  // Takes the pointer by value and moves it into the field, so a caller that passes a temporary
  // adds no extra reference count.
  explicit SendInteractionEventCommand(std::shared_ptr<ITelemetryDispatcher> telemetryDispatcher)
      : _telemetryDispatcher(std::move(telemetryDispatcher)) {}

  void Execute(const std::string& eventCategory, const std::string& eventAction,
               const std::string& eventLabel) override;

 private:
  // Shared ownership keeps the dispatcher alive as long as this command; when null, Execute does
  // nothing.
  std::shared_ptr<ITelemetryDispatcher> _telemetryDispatcher;
};

}  // namespace zq
