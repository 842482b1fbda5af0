/*
 * Connects the messaging SDK to the push registration on Android. Init stores the registration
 * adapter and starts the dependency check, whose answer adds the token and message listeners.
 * Tokens then flow to the adapter, and messages to the OnMessage callback and OnMessageEvent.
 * Dispose ends both flows, and the disposed flag also stops a check that has yet to answer.
 */
#include "account/push/android_push_notifications_installer.h"

#include "frame/logging/logger_util.h"

namespace zq {

AndroidPushNotificationsInstaller::~AndroidPushNotificationsInstaller() {
  Dispose();
}

void AndroidPushNotificationsInstaller::Init(
    std::shared_ptr<IPushNotificationRegistration> pushNotificationRegistration,
    std::function<void()> onEnded) {
  // Both fields are set before the check starts, since a token handled later reads them.
  _pushNotificationRegistration = std::move(pushNotificationRegistration);
  _onRegisterSucceed = std::move(onEnded);
  if (!messaging_) return;
  // The SDK's callbacks hold only a weak pointer, so a pending check or a listener doesn't keep
  // the bootstrap alive.
  std::weak_ptr<AndroidPushNotificationsInstaller> weak = weak_from_this();
  messaging_->CheckAndFixDependencies([weak](sdk::DependencyStatus status) {
    auto self = weak.lock();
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

void AndroidPushNotificationsInstaller::Dispose() {
  // Set before the null check and never cleared, so an Init after Dispose adds no listeners;
  // starting again takes a new object.
  disposed_ = true;
  if (!messaging_) return;
  messaging_->TokenReceived().Remove(tokenHandle_);
  messaging_->MessageReceived().Remove(messageHandle_);
  tokenHandle_ = {};
  messageHandle_ = {};
}

void AndroidPushNotificationsInstaller::OnTokenReceived(const std::string& token) {
  RegisterForPush(token);
}

void AndroidPushNotificationsInstaller::RegisterForPush(const std::string& token) {
  // An empty token, or one arriving with no adapter set, is ignored without a log line.
  if (token.empty() || !_pushNotificationRegistration) return;
  std::weak_ptr<AndroidPushNotificationsInstaller> weak = weak_from_this();
  _pushNotificationRegistration->RegisterForPushNotification(
      token, true, kConfirmationMessage, _onRegisterSucceed, [weak](const std::string& error) {
        if (auto self = weak.lock()) self->OnRegisterFail(error);
      });
}

void AndroidPushNotificationsInstaller::OnRegisterFail(const std::string& error) {
  LoggerUtil::LogError(LoggerTags::Default,
                       "AndroidPushNotificationsInstaller.OnRegisterFail:: error={0}", error);
}

void AndroidPushNotificationsInstaller::OnMessageReceived(
    const sdk::notifications::PushMessage& message) {
  OnMessageHandler(message);
}

void AndroidPushNotificationsInstaller::OnMessageHandler(
    const sdk::notifications::PushMessage& message) {
  // The single callback runs first, if set, then the event's subscribers.
  if (OnMessage) OnMessage(message);
  OnMessageEvent.Raise(message);
}

}  // namespace zq
