// sdk::analytics::LocalEventLog: the product-analytics SDK stand-in. It keeps every event it
// was given (with whether collection was on at the time) for tests and the debug console, and
// answers the dependency check on the next frame with the status it is told to give
// (Available unless SetDependencyStatus says otherwise).
#pragma once

#include <vector>

#include "platform/sdk/analytics/events/event_log.h"
#include "platform/sdk/common/frame_queue.h"

namespace sdk::analytics {

class LocalEventLog : public IEventLog {
 public:
  struct LoggedEvent {
    std::string Name;
    std::vector<Parameter> Parameters;
    bool CollectionEnabled = false;  // collection was on when it was logged
  };

  LocalEventLog();

  void CheckAndFixDependencies(std::function<void(DependencyStatus)> onDone) override;
  void SetAnalyticsCollectionEnabled(bool enabled) override;
  void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) override;

  // Test controls and what was asked.
  void SetDependencyStatus(DependencyStatus status) { dependencyStatus_ = status; }
  int DependencyChecks() const { return dependencyChecks_; }
  bool CollectionEnabled() const { return collectionEnabled_; }
  const std::vector<LoggedEvent>& Events() const { return events_; }
  void ClearEvents() { events_.clear(); }

 private:
  FrameQueue queue_;
  DependencyStatus dependencyStatus_ = DependencyStatus::Available;
  int dependencyChecks_ = 0;
  // Off until switched on, as the SDK starts on a device whose services were not checked.
  bool collectionEnabled_ = false;
  std::vector<LoggedEvent> events_;
};

}  // namespace sdk::analytics
