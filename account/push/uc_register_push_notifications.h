// UC_RegisterPushNotifications: registers the device for push notifications after each backend
// login. Every Register builds a new messaging bootstrap and registration adapter (through the
// two factories) and starts the bootstrap; the previous call's bootstrap is disposed first, so
// a token is registered once however many logins and restarts there were.
#pragma once

#include <functional>
#include <memory>

#include "account/push/a_push_notifications_installer.h"
#include "backend/user/i_register_push_notifactions.h"

namespace zq {

// Builds the messaging bootstrap of the running platform: iOS on an iOS device, Android on every
// other.
class PushNotificationsAbstractFactory {
 public:
  explicit PushNotificationsAbstractFactory(
      std::shared_ptr<sdk::notifications::IPushMessaging> messaging)
      : messaging_(std::move(messaging)) {}
  std::shared_ptr<APushNotificationsInstaller> Create() const;

 private:
  std::shared_ptr<sdk::notifications::IPushMessaging> messaging_;
};

// Builds the registration adapter of the running platform, chosen as the bootstrap is.
class PushNotificationRegistrationAdapterAbstractFactory {
 public:
  std::shared_ptr<IPushNotificationRegistration> Create() const;
};

class UC_RegisterPushNotifications final
    : public IRegisterPushNotifactions,
      public std::enable_shared_from_this<UC_RegisterPushNotifications> {
 public:
  explicit UC_RegisterPushNotifications(
      std::shared_ptr<sdk::notifications::IPushMessaging> messaging)
      : installers_(std::move(messaging)) {}
  ~UC_RegisterPushNotifications() override;

  void Register() override;

 private:
  void OnEnd();

  PushNotificationsAbstractFactory installers_;
  PushNotificationRegistrationAdapterAbstractFactory adapters_;
  std::shared_ptr<APushNotificationsInstaller> _pushNotificationsInstaller;
};

}  // namespace zq
