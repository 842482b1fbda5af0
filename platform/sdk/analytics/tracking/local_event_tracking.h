// sdk::analytics::LocalEventTracking: the hub's analytics stand-in. It keeps every event it was
// given, with whether it would have been sent: collection on and the hub started (the function
// given at construction says whether it is; none means started).
#pragma once

#include <functional>
#include <vector>

#include "platform/sdk/analytics/tracking/event_tracking.h"

namespace sdk::analytics {

class LocalEventTracking : public IEventTracking {
 public:
  struct TrackedEvent {
    std::string Name;
    Properties Props;
    bool Sent = false;
  };

  explicit LocalEventTracking(std::function<bool()> hubStarted = {});

  void TrackEvent(const std::string& name, const Properties& properties) override;
  void SetEnabled(bool enabled) override { enabled_ = enabled; }
  bool IsEnabled() const override { return enabled_; }

  const std::vector<TrackedEvent>& Events() const { return events_; }
  void ClearEvents() { events_.clear(); }

 private:
  std::function<bool()> hubStarted_;
  bool enabled_ = true;
  std::vector<TrackedEvent> events_;
};

}  // namespace sdk::analytics
