// AndroidPushNotificationsInstaller: the messaging bootstrap of Android devices (see
// MessagingPushNotificationsInstaller); its failures are logged as
// "AndroidPushNotificationsInstaller.OnRegisterFail:: error=...".
#pragma once

#include "account/push/messaging_push_notifications_installer.h"

namespace zq {

class AndroidPushNotificationsInstaller final : public MessagingPushNotificationsInstaller {
 public:
  explicit AndroidPushNotificationsInstaller(
      std::shared_ptr<sdk::notifications::IPushMessaging> messaging)
      : MessagingPushNotificationsInstaller(std::move(messaging),
                                            "AndroidPushNotificationsInstaller") {}
};

}  // namespace zq
