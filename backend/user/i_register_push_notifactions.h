// IRegisterPushNotifactions: registers this device for push notifications with the backend;
// the backend login calls Register after every successful login. account/push/ implements it.
#pragma once

namespace zq {

class IRegisterPushNotifactions {
 public:
  virtual ~IRegisterPushNotifactions() = default;
  virtual void Register() = 0;
};

}  // namespace zq
