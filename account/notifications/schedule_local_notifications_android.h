// ScheduleLocalNotificationsAndroid: schedules over the device's local-notification package,
// each notification with sound, vibration and light, the package's ball as small icon in cyan
// and the application icon as large icon; the message is also the ticker text.
#pragma once

#include <memory>

#include "account/notifications/i_schedule_local_notifications.h"
#include "platform/sdk/notifications/local_notifications.h"

namespace zq {

class ScheduleLocalNotificationsAndroid final : public IScheduleLocalNotifications {
 public:
  static constexpr const char* kSmallIcon = "ball";
  static constexpr const char* kLargeIcon = "app_icon";

  explicit ScheduleLocalNotificationsAndroid(
      std::shared_ptr<sdk::notifications::ILocalNotifications> notifications)
      : notifications_(std::move(notifications)) {}

  void RegisterForNotifications() override {}
  void ScheduleLocalNotification(const LocalNotificationData& data) override;
  void CancelScheduledLocalNotification(int32_t id) override;

 private:
  std::shared_ptr<sdk::notifications::ILocalNotifications> notifications_;
};

}  // namespace zq
