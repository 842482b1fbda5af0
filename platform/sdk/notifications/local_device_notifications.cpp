/*
 * Records scheduling calls in memory: sending and cancelling each append to the history and update
 * a map keyed by id, which Find and Due read. Due removes nothing, so an entry stays pending until
 * it is cancelled or replaced.
 */
#include "platform/sdk/notifications/local_device_notifications.h"

#include <algorithm>
#include <chrono>

namespace sdk::notifications {

void LocalDeviceNotifications::SendNotification(const NotificationParams& params) {
  history_.push_back({Call::Kind::Send, params.Id});
  // A negative delay shows at once, as the package treats it.
  const int64_t delay = std::max<int64_t>(0, params.DelaySeconds);
  // Sending an id that is already pending replaces its entry and its time.
  pending_[params.Id] = {params, base::UtcNow() + std::chrono::seconds(delay)};
}

void LocalDeviceNotifications::CancelNotification(int32_t id) {
  // Recorded even when the id is not pending; the erase then does nothing.
  history_.push_back({Call::Kind::Cancel, id});
  pending_.erase(id);
}

// The pointer refers into the map and dangles once that id is cancelled.
const LocalDeviceNotifications::Scheduled* LocalDeviceNotifications::Find(int32_t id) const {
  auto it = pending_.find(id);
  return it != pending_.end() ? &it->second : nullptr;
}

std::vector<LocalDeviceNotifications::Scheduled> LocalDeviceNotifications::Due(
    base::TimePoint now) const {
  std::vector<Scheduled> due;
  for (const auto& [id, scheduled] : pending_) {
    if (scheduled.ShowsAt <= now) due.push_back(scheduled);
  }
  std::stable_sort(due.begin(), due.end(),
                   [](const Scheduled& a, const Scheduled& b) { return a.ShowsAt < b.ShowsAt; });
  return due;
}

}  // namespace sdk::notifications
