/*
 * Copies a notification into the parameters of the device's package and sends it. Without a
 * package object, scheduling and cancelling do nothing.
 */
#include "account/notifications/schedule_local_notifications_android.h"

namespace zq {

void ScheduleLocalNotificationsAndroid::ScheduleLocalNotification(
    const LocalNotificationData& data) {
  if (!notifications_) return;
  sdk::notifications::NotificationParams params;
  params.Id = data.Id;
  params.DelaySeconds = data.DelayInSeconds;
  // Despite their names, TitleKey and MessageKey hold texts that are already localized, so they
  // are copied without a lookup.
  params.Title = data.TitleKey;
  params.Message = data.MessageKey;
  params.Ticker = data.MessageKey;
  params.Sound = true;
  params.Vibrate = true;
  params.Light = true;
  params.SmallIcon = kSmallIcon;
  params.SmallIconColor = {0.f, 1.f, 1.f, 1.f};
  params.LargeIcon = kLargeIcon;
  notifications_->SendNotification(params);
}

void ScheduleLocalNotificationsAndroid::CancelScheduledLocalNotification(int32_t id) {
  if (notifications_) notifications_->CancelNotification(id);
}

}  // namespace zq
