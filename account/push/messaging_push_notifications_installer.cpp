/*
 * Runs the path from the SDK's dependency check to a registered token. Init stores its inputs and
 * asks for the check; the answer adds two listeners, and their handles are kept so that Dispose
 * can remove them. The object must be owned by a shared_ptr, because the callbacks find it through
 * weak_from_this and do nothing when that is empty.
 */
#include "account/push/messaging_push_notifications_installer.h"

#include "frame/logging/logger_util.h"

namespace zq {

// A virtual call in a destructor runs this class's own Dispose, not an override in a derived
// class.
MessagingPushNotificationsInstaller::~MessagingPushNotificationsInstaller() {
  Dispose();
}

void MessagingPushNotificationsInstaller::Init(
    std::shared_ptr<IPushNotificationRegistration> pushNotificationRegistration,
    std::function<void()> onEnded) {
  _pushNotificationRegistration = std::move(pushNotificationRegistration);
  _onRegisterSucceed = std::move(onEnded);
  if (!messaging_) return;
  std::weak_ptr<MessagingPushNotificationsInstaller> weak = weak_from_this();
  messaging_->CheckAndFixDependencies([weak](sdk::DependencyStatus status) {
    auto self = weak.lock();
    // The check may answer after Dispose; without the disposed_ test it would add listeners that
    // Dispose had no handles to remove.
    if (!self || self->disposed_ || status != sdk::DependencyStatus::Available) return;
    self->tokenHandle_ = self->messaging_->TokenReceived().Add([weak](const std::string& token) {
      if (auto held = weak.lock()) held->OnTokenReceived(token);
    });
    self->messageHandle_ = self->messaging_->MessageReceived().Add(
        [weak](const sdk::notifications::PushMessage& message) {
          if (auto held = weak.lock()) held->OnMessageReceived(message);
        });
  });
}

void MessagingPushNotificationsInstaller::Dispose() {
  disposed_ = true;
  if (!messaging_) return;
  messaging_->TokenReceived().Remove(tokenHandle_);
  messaging_->MessageReceived().Remove(messageHandle_);
  // Dispose can run twice, first from the owner and then from the destructor, so the old handles
  // are cleared after use.
  tokenHandle_ = {};
  messageHandle_ = {};
}

void MessagingPushNotificationsInstaller::OnTokenReceived(const std::string& token) {
  RegisterForPush(token);
}

void MessagingPushNotificationsInstaller::RegisterForPush(const std::string& token) {
  if (token.empty() || !_pushNotificationRegistration) return;
  std::weak_ptr<MessagingPushNotificationsInstaller> weak = weak_from_this();
  // _onRegisterSucceed is passed as a copy and stays set, so a second token, when the SDK issues
  // one, reports its success as well.
  _pushNotificationRegistration->RegisterForPushNotification(
      token, true, kConfirmationMessage, _onRegisterSucceed, [weak](const std::string& error) {
        if (auto self = weak.lock()) self->OnRegisterFail(error);
      });
}

void MessagingPushNotificationsInstaller::OnRegisterFail(const std::string& error) {
  LoggerUtil::LogError(LoggerTags::Default, "{0}.OnRegisterFail:: error={1}", logName_, error);
}

void MessagingPushNotificationsInstaller::OnMessageReceived(
    const sdk::notifications::PushMessage& message) {
  OnMessageHandler(message);
}

void MessagingPushNotificationsInstaller::OnMessageHandler(
    const sdk::notifications::PushMessage& message) {
  if (OnMessage) OnMessage(message);
  OnMessageEvent.Raise(message);
}

}  // namespace zq
