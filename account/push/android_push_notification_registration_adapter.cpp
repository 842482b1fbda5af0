/*
 * Registers an Android device token with the backend and reports the outcome through the caller's
 * two callbacks. The web request system and the backend client are looked up on each call, then a
 * request is filled and sent. Both failure paths, no connection and a refusal, write the same log
 * line and then call the error callback.
 */
#include "account/push/android_push_notification_registration_adapter.h"

#include "backend/transport/send_playfab_request.h"
#include "frame/locator/containers.h"
#include "frame/logging/logger_util.h"

namespace zq {

void AndroidPushNotificationRegistrationAdapter::RegisterForPushNotification(
    const std::string& token, bool sendPushNotificationConfirmation,
    const std::string& pushNotificationsRegisteredSuccessfully, std::function<void()> success,
    std::function<void(const std::string&)> error) {
  // A later call replaces these fields, but a request already under way keeps its own copies of
  // the callbacks.
  _success = std::move(success);
  _error = std::move(error);
  auto web = Containers::TryResolve<IWebRequestSystem>();
  auto client = Containers::TryResolve<sdk::backend::IBackendClient>();
  // Nothing is sent here, and the error callback runs before this method returns.
  if (!web || !client) {
    LoggerUtil::LogError(
        LoggerTags::Default,
        "AndroidPushNotificationRegistrationAdapter:: RegisterForPushNotification.OnError!");
    if (_error) _error("No backend connection");
    return;
  }
  sdk::backend::AndroidDevicePushNotificationRegistrationRequest request;
  request.DeviceToken = token;
  request.SendPushNotificationConfirmation = sendPushNotificationConfirmation;
  request.ConfirmationMessage = pushNotificationsRegisteredSuccessfully;
  // The handlers capture copies of the callbacks and not the adapter, so an answer can arrive
  // after the adapter is gone.
  SendPlayfabRequest(
      *web,
      MakePlayfabRequestData<sdk::backend::AndroidDevicePushNotificationRegistrationResult>(
          std::move(client),
          &sdk::backend::IBackendClient::AndroidDevicePushNotificationRegistration,
          std::move(request), "AndroidDevicePushNotificationRegistration"),
      [onSuccess = _success](const sdk::backend::AndroidDevicePushNotificationRegistrationResult&) {
        if (onSuccess) onSuccess();
      },
      [onError = _error](const sdk::backend::Error& e) {
        // The line carries neither the token nor the error text; the text goes to the callback.
        LoggerUtil::LogError(
            LoggerTags::Default,
            "AndroidPushNotificationRegistrationAdapter:: RegisterForPushNotification.OnError!");
        if (onError) onError(e.ErrorReport());
      });
}

}  // namespace zq
