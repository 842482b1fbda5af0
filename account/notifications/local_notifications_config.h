// LocalNotificationsConfig: the configured reminders, in order, read from the asset
// "LocalNotificationsConfig" of the bundle "local_notifications" (a JSON text):
//
//   {"_localNotifications": [
//     {"name": "WeeklyMonday", "kind": "Calendar", "TitleKey": "app_game",
//      "MessageKey": "Notification_Message_Weekly", "_dayOfWeek": 1, "_delayInSeconds": 36000},
//     {"name": "MissedThreeDays", "kind": "Missed", "TitleKey": "app_game",
//      "MessageKey": "Notification_Message_Missed", "_delayInSeconds": 259200}]}
//
// "name" is the reminder's asset name (its id is the name's hash). A calendar reminder's
// weekday is 0 (Sunday) to 6 and its delay 0 to 86399 seconds after midnight; a missed
// reminder's delay is 0 or more. A reminder with a missing or wrong field, an unknown kind or a
// name already used is logged and left out; the others are kept. Text that is not a JSON object
// with that array is refused (the error text says why).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "account/notifications/calendar_local_notification.h"
#include "account/notifications/local_notification.h"

namespace zq {

class LocalNotificationsConfig {
 public:
  static constexpr const char* kBundle = "local_notifications";
  static constexpr const char* kAsset = "LocalNotificationsConfig";

  static std::optional<LocalNotificationsConfig> FromJson(std::string_view text,
                                                          std::string* error);

  const std::vector<std::shared_ptr<LocalNotification>>& GetLocalNotificationsData() const {
    return _localNotifications;
  }
  // The clock every calendar reminder counts on.
  void SetLocalTimeSource(const LocalTimeSource& source);

 private:
  std::vector<std::shared_ptr<LocalNotification>> _localNotifications;
};

}  // namespace zq
