// sdk::notifications::LocalDeviceNotifications: the local-notification stand-in. It keeps the
// pending notifications by id, each with the moment it shows (the engine's UTC clock at
// scheduling plus the delay), and the history of every schedule and cancel, for tests.
// Nothing is shown: a notification whose moment has passed is listed by Due().
#pragma once

#include <map>
#include <vector>

#include "base/time.h"
#include "platform/sdk/notifications/local_notifications.h"

namespace sdk::notifications {

class LocalDeviceNotifications : public ILocalNotifications {
 public:
  struct Scheduled {
    NotificationParams Params;
    base::TimePoint ShowsAt;
  };
  struct Call {
    enum class Kind { Send, Cancel } What;
    int32_t Id = 0;
  };

  void SendNotification(const NotificationParams& params) override;
  void CancelNotification(int32_t id) override;

  // Pending notifications by id.
  const std::map<int32_t, Scheduled>& Pending() const { return pending_; }
  const Scheduled* Find(int32_t id) const;
  // Pending notifications whose moment is at or before `now`, in the order they show.
  std::vector<Scheduled> Due(base::TimePoint now) const;
  const std::vector<Call>& History() const { return history_; }

 private:
  std::map<int32_t, Scheduled> pending_;
  std::vector<Call> history_;
};

}  // namespace sdk::notifications
