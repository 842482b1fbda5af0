// MessagingPushNotificationsInstaller: the messaging bootstrap over the push messaging SDK,
// shared by the platforms' bootstraps (which differ only in the name their log lines carry).
// Init runs the SDK's dependency check; when it answers Available, the bootstrap listens for
// tokens (each non-empty one is registered with a confirmation push) and for messages (raised
// on its own OnMessage event). Any other answer leaves the device unregistered until the next
// login. A failed registration is logged as "<name>.OnRegisterFail:: error=<text>".
#pragma once

#include <memory>
#include <string>

#include "account/push/a_push_notifications_installer.h"
#include "base/event.h"

namespace zq {

class MessagingPushNotificationsInstaller
    : public APushNotificationsInstaller,
      public std::enable_shared_from_this<MessagingPushNotificationsInstaller> {
 public:
  static constexpr const char* kConfirmationMessage = "Push notifications registered successfully";

  MessagingPushNotificationsInstaller(std::shared_ptr<sdk::notifications::IPushMessaging> messaging,
                                      std::string logName)
      : messaging_(std::move(messaging)), logName_(std::move(logName)) {}
  ~MessagingPushNotificationsInstaller() override;

  void Init(std::shared_ptr<IPushNotificationRegistration> pushNotificationRegistration,
            std::function<void()> onEnded) override;
  void Dispose() override;

  base::Event<void(const sdk::notifications::PushMessage&)> OnMessageEvent;

 private:
  void OnTokenReceived(const std::string& token);
  void OnMessageReceived(const sdk::notifications::PushMessage& message);
  void OnMessageHandler(const sdk::notifications::PushMessage& message);
  void RegisterForPush(const std::string& token);
  void OnRegisterFail(const std::string& error);

  std::shared_ptr<sdk::notifications::IPushMessaging> messaging_;
  std::string logName_;
  std::shared_ptr<IPushNotificationRegistration> _pushNotificationRegistration;
  std::function<void()> _onRegisterSucceed;
  base::EventHandle tokenHandle_;
  base::EventHandle messageHandle_;
  bool disposed_ = false;
};

}  // namespace zq
