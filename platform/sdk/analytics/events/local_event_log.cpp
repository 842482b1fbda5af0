/*
 * Keeps each event with the collection switch as it stood; dependency checks are answered through
 * the queue and never touch that switch.
 */
#include "platform/sdk/analytics/events/local_event_log.h"

namespace sdk::analytics {

LocalEventLog::LocalEventLog() : queue_("event_log") {}

void LocalEventLog::CheckAndFixDependencies(std::function<void(DependencyStatus)> onDone) {
  ++dependencyChecks_;
  // Read now, so a status set later affects only later checks.
  const DependencyStatus status = dependencyStatus_;
  queue_.Post([onDone = std::move(onDone), status] {
    if (onDone) onDone(status);
  });
}

void LocalEventLog::SetAnalyticsCollectionEnabled(bool enabled) {
  collectionEnabled_ = enabled;
}

void LocalEventLog::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
  events_.push_back({name, parameters, collectionEnabled_});
}

}  // namespace sdk::analytics
