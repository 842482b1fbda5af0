// DS_Net_UserData: the backend login, as a pooled network source.
//
// Every login first sets the backend client's title id to the title of the current server
// environment (RuntimeContants::TitleId), and names it in the login request.
//
// LogIn() logs in through the device-link service (IDeviceLinkSystem): by the device's id, an
// account being created on first use, or, for a player who linked the storefront (Facebook),
// with the storefront and without creating an account. After a successful device-link login
// the device id is linked to the account. Every successful login registers the device for push
// notifications (IRegisterPushNotifactions, when bound). After the login the profile is read
// (locations and creation time) and the promise is fulfilled with the LoginResultMapper.
// ForcedLogIn(email, password, displayName) is the developers' e-mail login; an unknown address
// (1001) is registered with the same e-mail, password and display name. Every failure is logged
// ("Login Error :: <message>") and fails the promise with ZqError {PlayFabLoginFailed; message;
// UNKNOWN}. The source goes back to the pool 0.1 s after its promise settled; recycling clears the
// e-mail login's texts.
//
// Calls go through the web request system (network failures are retried there) to the
// backend client bound in the containers.
#pragma once

#include <memory>
#include <string>

#include <functional>

#include "backend/cloudscript/net_base.h"
#include "backend/user/login_result_mapper.h"
#include "frame/promise/promise.h"

namespace sdk::backend {
struct Error;
}  // namespace sdk::backend

namespace zq {

class DS_Net_UserData final : public Net_Base {
 public:
  // The device id used for the login: read once per process.
  static const std::string& DeviceId();
  // Forgets it (tests; a new data folder).
  static void ResetDeviceIdForTesting();

  // Whether the backend client already holds a session.
  bool IsLoggedIn() const;
  Promise<LoginResultMapper>& LogIn();
  Promise<LoginResultMapper>& ForcedLogIn(std::string email, std::string password,
                                          std::string displayName);

 private:
  // Sends one backend operation through the web request system. Its answer reaches `onSuccess`
  // or `onError` only while this object still serves the hand-out it was sent for. False (and
  // the login failed) when there is no backend connection.
  // `operation` is a member of sdk::backend::IBackendClient taking a TRequest. Each request is
  // made for its call and copied into it: nothing of an earlier login goes out again.
  template <class TResult, class Operation, class TRequest>
  bool SendOperation(Operation operation, TRequest request, const char* name,
                     std::function<void(DS_Net_UserData&, const TResult&)> onSuccess,
                     void (DS_Net_UserData::*onError)(const sdk::backend::Error&));

  void RegisterPushNotifications();
  void OnLoginSuccess(const sdk::backend::LoginResult& result);
  void OnRegisterSuccess(const sdk::backend::RegisterUserResult& result);
  void OnLoginError(const sdk::backend::Error& error);
  void OnEmailLoginError(const sdk::backend::Error& error);
  void Fail(const std::string& message);
  void OnRecycled() override;

  Promise<LoginResultMapper> playfabLoginPromise;
  LoginResultMapper loginResultMapped;
  std::string email;
  std::string password;
  std::string displayName;
};

}  // namespace zq
