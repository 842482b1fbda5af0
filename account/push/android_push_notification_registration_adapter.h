// AndroidPushNotificationRegistrationAdapter: the backend's Android device push registration,
// sent through the web request system; a refusal is logged and reported with its text.
#pragma once

#include "account/push/i_push_notification_registration.h"

namespace zq {

class AndroidPushNotificationRegistrationAdapter final : public IPushNotificationRegistration {
 public:
  void RegisterForPushNotification(const std::string& token, bool sendPushNotificationConfirmation,
                                   const std::string& pushNotificationsRegisteredSuccessfully,
                                   std::function<void()> success,
                                   std::function<void(const std::string&)> error) override;

 private:
  std::function<void()> _success;
  std::function<void(const std::string&)> _error;
};

}  // namespace zq
