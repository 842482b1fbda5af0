// IosPushNotificationsInstaller: the messaging bootstrap of iOS devices (see
// MessagingPushNotificationsInstaller); its failures are logged as
// "IosPushNotificationsInstaller.OnRegisterFail:: error=...".
#pragma once

#include "account/push/messaging_push_notifications_installer.h"

namespace zq {

class IosPushNotificationsInstaller final : public MessagingPushNotificationsInstaller {
 public:
  explicit IosPushNotificationsInstaller(
      std::shared_ptr<sdk::notifications::IPushMessaging> messaging)
      : MessagingPushNotificationsInstaller(std::move(messaging), "IosPushNotificationsInstaller") {
  }
};

}  // namespace zq
