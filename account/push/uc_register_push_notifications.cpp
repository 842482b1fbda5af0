/*
 * Chooses the platform's bootstrap and registration adapter and keeps one current bootstrap per
 * use case. Register disposes the old bootstrap, builds a new pair and starts it; a successful
 * registration comes back to OnEnd, which sets the message handler.
 */
#include "account/push/uc_register_push_notifications.h"

#include "account/push/android_push_notification_registration_adapter.h"
#include "account/push/android_push_notifications_installer.h"
#include "account/push/ios_push_notification_registration_adapter.h"
#include "account/push/ios_push_notifications_installer.h"
#include "platform/engine/device/application.h"

namespace zq {

std::shared_ptr<APushNotificationsInstaller> PushNotificationsAbstractFactory::Create() const {
  if (engine::Application::CurrentPlatform() == engine::Platform::IOS) {
    return std::make_shared<IosPushNotificationsInstaller>(messaging_);
  }
  return std::make_shared<AndroidPushNotificationsInstaller>(messaging_);
}

// The platform test must match the one in the bootstrap factory, or a token from one platform
// would go to the other's registration.
std::shared_ptr<IPushNotificationRegistration>
PushNotificationRegistrationAdapterAbstractFactory::Create() const {
  if (engine::Application::CurrentPlatform() == engine::Platform::IOS) {
    return std::make_shared<IosPushNotificationRegistrationAdapter>();
  }
  return std::make_shared<AndroidPushNotificationRegistrationAdapter>();
}

// The bootstrap is shared and may outlive this object, so it is told to stop listening.
UC_RegisterPushNotifications::~UC_RegisterPushNotifications() {
  if (_pushNotificationsInstaller) _pushNotificationsInstaller->Dispose();
}

void UC_RegisterPushNotifications::Register() {
  // The earlier bootstrap stops listening: the new one registers every token from now on.
  if (_pushNotificationsInstaller) _pushNotificationsInstaller->Dispose();
  _pushNotificationsInstaller = installers_.Create();
  auto adapter = adapters_.Create();
  // The success callback is stored inside the bootstrap, so a shared pointer here would make it
  // own itself and never be freed.
  std::weak_ptr<APushNotificationsInstaller> installer = _pushNotificationsInstaller;
  std::weak_ptr<UC_RegisterPushNotifications> weak = weak_from_this();
  _pushNotificationsInstaller->Init(adapter, [weak, installer] {
    auto self = weak.lock();
    // Only the current bootstrap's success counts. If Register ran twice, giving A and then B, a
    // late success from A finds A gone or different from B, and OnEnd is skipped.
    if (self && installer.lock() == self->_pushNotificationsInstaller) self->OnEnd();
  });
}

void UC_RegisterPushNotifications::OnEnd() {
  // Nothing in the game acts on a received message.
  if (_pushNotificationsInstaller) {
    _pushNotificationsInstaller->OnMessage = [](const sdk::notifications::PushMessage&) {};
  }
}

}  // namespace zq
