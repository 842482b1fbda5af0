// TelemetryHelper: the telemetry of one consent-platform command. Each event carries the
// command's class name as its caller (the analytics side reports it), the call's moment
// (request, response, error) and a text; it goes synchronously to the project's telemetry
// dispatcher, and nowhere when none is bound. Callers never put a token in the text.
#pragma once

#include <string>

#include "frame/telemetry/telemetry_events.h"

namespace zq {

class TelemetryHelper {
 public:
  explicit TelemetryHelper(std::string caller) : caller_(std::move(caller)) {}

  void Send(PlxTelemetryEvent::CallType type, const std::string& info) const;
  void Request(const std::string& info) const { Send(PlxTelemetryEvent::CallType::Request, info); }
  void Response(const std::string& info) const {
    Send(PlxTelemetryEvent::CallType::Response, info);
  }
  void Error(const std::string& info) const { Send(PlxTelemetryEvent::CallType::Error, info); }

  const std::string& Caller() const { return caller_; }

 private:
  std::string caller_;
};

}  // namespace zq
