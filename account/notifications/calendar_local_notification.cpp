/*
 * Turns a weekday and a time of day into a delay in seconds and passes it to the scheduler with
 * the localized texts. The clock reading is local time stored as if it were UTC, so plain day
 * arithmetic yields local weekdays and midnights.
 */
#include "account/notifications/calendar_local_notification.h"

#include <time.h>

#include <algorithm>
#include <chrono>

namespace zq {

// Falls back to unshifted UTC when the system cannot convert the time.
base::TimePoint DeviceLocalTime() {
  const base::TimePoint now = base::UtcNow();
  const time_t seconds = static_cast<time_t>(base::ToUnixMillis(now) / 1000);
  tm local{};
  if (!localtime_r(&seconds, &local)) return now;
  return now + std::chrono::seconds(local.tm_gmtoff);
}

int64_t CalendarLocalNotification::SecondsUntilShown(base::TimePoint localNow) const {
  const int64_t nowMillis = base::ToUnixMillis(localNow);
  // Days since 1970-01-01, a Thursday (weekday 4), rounded down for instants before it.
  const int64_t millisPerDay = int64_t{kSecondsPerDay} * 1000;
  const int64_t day =
      nowMillis >= 0 ? nowMillis / millisPerDay : -((-nowMillis + millisPerDay - 1) / millisPerDay);
  // The second modulo keeps days before 1970 in 0 to 6: day -5 gives -1, then 6, a Saturday.
  const int32_t today = static_cast<int32_t>(((day + 4) % 7 + 7) % 7);
  // From Saturday (6) to Monday (1): (1 - 6 + 7) % 7 = 2 days.
  const int32_t days = today == _dayOfWeek ? 7 : (_dayOfWeek - today + 7) % 7;
  const int64_t targetMillis =
      (day + days) * millisPerDay + static_cast<int64_t>(_delayInSeconds) * 1000;
  return (targetMillis - nowMillis) / 1000;
}

void CalendarLocalNotification::ScheduleLocalNotification(
    IScheduleLocalNotifications& scheduler, const ILocalizationManager* localizationManager) {
  const base::TimePoint localNow = localTime_ ? localTime_() : DeviceLocalTime();
  const int64_t seconds = std::clamp<int64_t>(SecondsUntilShown(localNow), 0, INT32_MAX);
  scheduler.ScheduleLocalNotification(LocalNotificationData(
      GetId(), GetLocalizedTitleText(localizationManager),
      GetLocalizedMessageText(localizationManager), static_cast<int32_t>(seconds)));
}

}  // namespace zq
