/*
 * Registers an iOS device token with the backend and answers through the caller's callbacks. The
 * two backend services are resolved on each call, so one adapter can fail for lack of a connection
 * and succeed on a later try. Errors are passed on and not logged here.
 */
#include "account/push/ios_push_notification_registration_adapter.h"

#include "backend/transport/send_playfab_request.h"
#include "frame/locator/containers.h"

namespace zq {

void IosPushNotificationRegistrationAdapter::RegisterForPushNotification(
    const std::string& token, bool sendPushNotificationConfirmation,
    const std::string& pushNotificationsRegisteredSuccessfully, std::function<void()> success,
    std::function<void(const std::string&)> error) {
  _success = std::move(success);
  _error = std::move(error);
  auto web = Containers::TryResolve<IWebRequestSystem>();
  auto client = Containers::TryResolve<sdk::backend::IBackendClient>();
  // With either service absent, the caller gets its error before this method returns and no
  // request goes out.
  if (!web || !client) {
    if (_error) _error("No backend connection");
    return;
  }
  sdk::backend::RegisterForIOSPushNotificationRequest request;
  request.DeviceToken = token;
  request.SendPushNotificationConfirmation = sendPushNotificationConfirmation;
  request.ConfirmationMessage = pushNotificationsRegisteredSuccessfully;
  // The handlers own copies of the callbacks, so neither a later call nor the adapter's
  // destruction changes what this request reports.
  SendPlayfabRequest(
      *web,
      MakePlayfabRequestData<sdk::backend::RegisterForIOSPushNotificationResult>(
          std::move(client), &sdk::backend::IBackendClient::RegisterForIOSPushNotification,
          std::move(request), "RegisterForIOSPushNotification"),
      [onSuccess = _success](const sdk::backend::RegisterForIOSPushNotificationResult&) {
        if (onSuccess) onSuccess();
      },
      [onError = _error](const sdk::backend::Error& e) {
        if (onError) onError(e.ErrorReport());
      });
}

}  // namespace zq
