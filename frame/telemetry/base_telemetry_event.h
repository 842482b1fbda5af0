// BaseTelemetryEvent: the base of every telemetry event, one class per event (see
// telemetry_events.h). An event is a short-lived value: a producer builds it, hands it to the
// ITelemetryDispatcher, and the dispatcher passes it to every reaction subscribed to its exact
// class. Visit is the event's half of the visitor: it calls the reaction's Accept overload of
// the event's own class.
#pragma once

#include <string>

#include "platform/engine/clock.h"

namespace zq {

class BaseReaction;

class BaseTelemetryEvent {
 public:
  virtual ~BaseTelemetryEvent() = default;

  // Calls reaction.Accept(*this) with the event's own class.
  virtual void Visit(BaseReaction& reaction) const = 0;
  // The event's text form, e.g. "UserId: 1234".
  virtual std::string ToString() const = 0;

  // When the event was built, on the engine's clock (the epoch when no engine runs).
  engine::UtcTimePoint EventTime;

 protected:
  BaseTelemetryEvent();
  BaseTelemetryEvent(const BaseTelemetryEvent&) = default;
  BaseTelemetryEvent& operator=(const BaseTelemetryEvent&) = default;
};

}  // namespace zq
