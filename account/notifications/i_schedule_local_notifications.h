// IScheduleLocalNotifications: the one door to the device's local notifications. Scheduling
// an id again replaces the pending notification of that id; cancelling removes it.
#pragma once

#include <cstdint>

#include "account/notifications/local_notification_data.h"

namespace zq {

class IScheduleLocalNotifications {
 public:
  virtual ~IScheduleLocalNotifications() = default;
  virtual void RegisterForNotifications() = 0;
  virtual void ScheduleLocalNotification(const LocalNotificationData& data) = 0;
  virtual void CancelScheduledLocalNotification(int32_t id) = 0;
};

}  // namespace zq
