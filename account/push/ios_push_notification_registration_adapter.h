// IosPushNotificationRegistrationAdapter: the backend's iOS push registration, sent through the
// web request system; a refusal is reported with its text (the bootstrap logs it).
#pragma once

#include "account/push/i_push_notification_registration.h"

namespace zq {

class IosPushNotificationRegistrationAdapter final : public IPushNotificationRegistration {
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
