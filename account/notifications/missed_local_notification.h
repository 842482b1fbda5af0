// MissedLocalNotification: a reminder that shows a fixed number of seconds after it was
// scheduled. Every start schedules it anew, so it only shows to a player who has not started
// the game for that long.
#pragma once

#include <cstdint>
#include <string>

#include "account/notifications/local_notification.h"

namespace zq {

class MissedLocalNotification final : public LocalNotification {
 public:
  MissedLocalNotification(std::string name, std::string titleKey, std::string messageKey,
                          int32_t delayInSeconds)
      : LocalNotification(std::move(name), std::move(titleKey), std::move(messageKey)),
        _delayInSeconds(delayInSeconds) {}

  int32_t DelayInSeconds() const { return _delayInSeconds; }
  void ScheduleLocalNotification(IScheduleLocalNotifications& scheduler,
                                 const ILocalizationManager* localizationManager) override;

 private:
  int32_t _delayInSeconds;
};

}  // namespace zq
