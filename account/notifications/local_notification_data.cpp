/*
 * Hashes text into notification ids and formats a notification as readable text.
 */
#include "account/notifications/local_notification_data.h"

#include "base/format.h"

namespace zq {

int32_t NotificationTextHash(std::string_view text) {
  uint32_t hash = 2166136261u;
  // Unsigned bytes keep non-ASCII characters from being sign-extended, which would change the
  // hash.
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 16777619u;
  }
  return static_cast<int32_t>(hash);
}

std::string LocalNotificationData::ToString() const {
  return base::Format("Id: {0}, TitleKey: {1}, MessageKey: {2}, DelayInSeconds: {3}", Id, TitleKey,
                      MessageKey, DelayInSeconds);
}

}  // namespace zq
