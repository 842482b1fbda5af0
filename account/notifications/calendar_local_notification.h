// CalendarLocalNotification: a reminder on a weekday (Sunday 0 to Saturday 6) at a number of
// seconds after local midnight. It shows on the next such weekday after today (a week ahead
// when today is that weekday), counted on the device's local clock.
//
//   CalendarLocalNotification monday("Monday", "title", "message", 1, 10 * 3600);
//   monday.SecondsUntilShown(localNow);   // Sunday 09:00 local -> 90000 (Monday 10:00)
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "account/notifications/local_notification.h"
#include "base/time.h"

namespace zq {

// The device's local wall-clock time, written as a UTC instant (12:00 local reads 12:00Z).
using LocalTimeSource = std::function<base::TimePoint()>;
// The engine's clock moved by the system's offset from UTC at that moment.
base::TimePoint DeviceLocalTime();

class CalendarLocalNotification final : public LocalNotification {
 public:
  static constexpr int32_t kSecondsPerDay = 86400;

  CalendarLocalNotification(std::string name, std::string titleKey, std::string messageKey,
                            int32_t dayOfWeek, int32_t delayInSeconds)
      : LocalNotification(std::move(name), std::move(titleKey), std::move(messageKey)),
        _dayOfWeek(dayOfWeek),
        _delayInSeconds(delayInSeconds) {}

  int32_t DayOfWeek() const { return _dayOfWeek; }
  int32_t DelayInSeconds() const { return _delayInSeconds; }
  // The clock the reminder counts on; the device's local time unless set.
  void SetLocalTimeSource(LocalTimeSource source) { localTime_ = std::move(source); }

  // Seconds from `localNow` until the reminder shows, cut towards zero.
  int64_t SecondsUntilShown(base::TimePoint localNow) const;
  void ScheduleLocalNotification(IScheduleLocalNotifications& scheduler,
                                 const ILocalizationManager* localizationManager) override;

 private:
  int32_t _dayOfWeek;
  int32_t _delayInSeconds;
  LocalTimeSource localTime_;
};

}  // namespace zq
