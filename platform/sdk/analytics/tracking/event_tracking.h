// sdk::analytics::IEventTracking: the analytics service of the crash-reporting hub. Events carry
// a name and text properties in order; the hub sends them only once it has been started
// (sdk::crashes::ICrashReporting::Start).
//
// Not for: typed parameters (IEventLog) or attribution events (sdk::attribution).
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace sdk::analytics {

using Properties = std::vector<std::pair<std::string, std::string>>;

class IEventTracking {
 public:
  virtual ~IEventTracking() = default;

  virtual void TrackEvent(const std::string& name, const Properties& properties) = 0;
  // Events are collected unless switched off.
  virtual void SetEnabled(bool enabled) = 0;
  virtual bool IsEnabled() const = 0;
};

}  // namespace sdk::analytics
