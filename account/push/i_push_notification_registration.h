// IPushNotificationRegistration: hands a push token to the backend's push registration of one
// platform; success or the backend's error report comes back through the callbacks.
#pragma once

#include <functional>
#include <string>

namespace zq {

class IPushNotificationRegistration {
 public:
  virtual ~IPushNotificationRegistration() = default;
  // `token` is a secret: never logged.
  virtual void RegisterForPushNotification(
      const std::string& token, bool sendPushNotificationConfirmation,
      const std::string& pushNotificationsRegisteredSuccessfully, std::function<void()> success,
      std::function<void(const std::string&)> error) = 0;
};

}  // namespace zq
