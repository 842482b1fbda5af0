/*
 * Wraps an interaction's three texts in one telemetry event and hands it to the dispatcher within
 * the same call.
 */
#include "analytics/tracking/send_interaction_event_command.h"

#include "frame/telemetry/telemetry_events.h"

namespace zq {

void SendInteractionEventCommand::Execute(const std::string& eventCategory,
                                          const std::string& eventAction,
                                          const std::string& eventLabel) {
  // With a null dispatcher the event is dropped silently; nothing is queued for later.
  if (!_telemetryDispatcher) return;
  _telemetryDispatcher->Dispatch(
      InteractionEventTelemetryEvent(eventCategory, eventAction, eventLabel));
}

}  // namespace zq
