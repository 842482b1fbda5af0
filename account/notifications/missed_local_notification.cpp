/*
 * Schedules the notification under the reminder's own id with the configured delay unchanged, so
 * 259200 shows it three days after the call.
 */
#include "account/notifications/missed_local_notification.h"

namespace zq {

void MissedLocalNotification::ScheduleLocalNotification(
    IScheduleLocalNotifications& scheduler, const ILocalizationManager* localizationManager) {
  scheduler.ScheduleLocalNotification(
      LocalNotificationData(GetId(), GetLocalizedTitleText(localizationManager),
                            GetLocalizedMessageText(localizationManager), _delayInSeconds));
}

}  // namespace zq
