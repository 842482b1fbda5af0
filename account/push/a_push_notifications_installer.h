// APushNotificationsInstaller: the messaging bootstrap of one platform: once started with a
// registration adapter it waits for the messaging SDK's device token and registers it; OnMessage
// receives the messages the SDK delivers. Dispose drops its subscriptions to the SDK (a newer
// bootstrap takes over).
#pragma once

#include <functional>
#include <memory>

#include "account/push/i_push_notification_registration.h"
#include "platform/sdk/notifications/push_messaging.h"

namespace zq {

class APushNotificationsInstaller {
 public:
  virtual ~APushNotificationsInstaller() = default;
  virtual void Init(std::shared_ptr<IPushNotificationRegistration> pushNotificationRegistration,
                    std::function<void()> onEnded) = 0;
  virtual void Dispose() {}

  std::function<void(const sdk::notifications::PushMessage&)> OnMessage;
};

}  // namespace zq
