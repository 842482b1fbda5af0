// LocalNotificationData: one local notification to schedule: its id (a later schedule or a
// cancel of the same id replaces or removes it), the already localized title and message, and
// the seconds from now until it shows. NotificationTextHash gives the id of a text, the same in
// every run, so that a cancel reaches a notification an earlier run scheduled.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zq {

// 32-bit FNV-1a of the text's bytes, as a signed id.
int32_t NotificationTextHash(std::string_view text);

struct LocalNotificationData {
  LocalNotificationData() = default;
  LocalNotificationData(int32_t id, std::string titleKey, std::string messageKey,
                        int32_t delayInSeconds)
      : Id(id),
        TitleKey(std::move(titleKey)),
        MessageKey(std::move(messageKey)),
        DelayInSeconds(delayInSeconds) {}

  int32_t Id = 0;
  std::string TitleKey;
  std::string MessageKey;
  int32_t DelayInSeconds = 0;

  // "Id: {0}, TitleKey: {1}, MessageKey: {2}, DelayInSeconds: {3}".
  std::string ToString() const;
  bool operator==(const LocalNotificationData&) const = default;
};

}  // namespace zq
