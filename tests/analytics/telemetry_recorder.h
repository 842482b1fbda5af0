// A telemetry dispatcher for tests that keeps every event it is handed as its class name and
// text form, "PlayerWatchedAdTelemetryEvent(NumberOfAds: 5)", in order.
#pragma once

#include <string>
#include <typeindex>
#include <vector>

#include "frame/locator/type_name.h"
#include "frame/telemetry/telemetry_events.h"
#include "frame/telemetry/telemetry_system.h"

namespace zq::testing {

class TelemetryRecorder final : public ITelemetryDispatcher {
 public:
  void Dispatch(const BaseTelemetryEvent& telemetryEvent) override {
    events.push_back(ShortTypeName(std::type_index(typeid(telemetryEvent))) + "(" +
                     telemetryEvent.ToString() + ")");
  }
  std::vector<std::string> events;
};

}  // namespace zq::testing
