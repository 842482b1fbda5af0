#include "platform/sdk/analytics/tracking/local_event_tracking.h"

namespace sdk::analytics {

LocalEventTracking::LocalEventTracking(std::function<bool()> hubStarted)
    : hubStarted_(std::move(hubStarted)) {}

void LocalEventTracking::TrackEvent(const std::string& name, const Properties& properties) {
  // Asked anew for each event, so one marked unsent stays so after the hub starts. Calling an
  // empty function would throw.
  const bool started = !hubStarted_ || hubStarted_();
  events_.push_back({name, properties, enabled_ && started});
}

}  // namespace sdk::analytics
