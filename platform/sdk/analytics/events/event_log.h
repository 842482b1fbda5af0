// sdk::analytics::IEventLog: the product-analytics SDK. Events carry a name and typed
// parameters (text or 64-bit integer); the SDK first checks the platform services it depends
// on, and collection can be switched on and off.
//
//   log.CheckAndFixDependencies([&](sdk::DependencyStatus status) {
//     if (status == sdk::DependencyStatus::Available) log.SetAnalyticsCollectionEnabled(true);
//   });
//   log.LogEvent("login", {sdk::analytics::Parameter::Text("UserId", id)});
//
// Not for: mapping the game's telemetry to events (the reporters do that).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "platform/sdk/common/dependency_status.h"

namespace sdk::analytics {

struct Parameter {
  std::string Name;
  std::variant<std::string, int64_t> Value;

  static Parameter Text(std::string name, std::string value) {
    return {std::move(name), std::move(value)};
  }
  static Parameter Integer(std::string name, int64_t value) { return {std::move(name), value}; }

  bool IsText() const { return Value.index() == 0; }
  bool operator==(const Parameter&) const = default;
};

class IEventLog {
 public:
  // The SDK's standard parameter for an event's value.
  static constexpr const char* kParameterValue = "value";

  virtual ~IEventLog() = default;

  // Checks (and where it can, fixes) the SDK's dependencies; `onDone` receives the status on a
  // later frame.
  virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> onDone) = 0;
  virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
  virtual void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) = 0;
};

}  // namespace sdk::analytics
