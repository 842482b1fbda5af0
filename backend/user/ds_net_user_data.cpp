/*
 * Logs the player in to the backend and reports the outcome through playfabLoginPromise. LogIn
 * uses the device id, by way of the device-link service when there is one; ForcedLogIn uses an
 * email address and registers a new account when none is found. A successful login or registration
 * is followed by a profile request, and the two replies together make loginResultMapped, which
 * fulfils the promise. Failures at any of these steps end in Fail. The object is reused after
 * recycling, so callbacks check that it still serves the login they were made for.
 */
#include "backend/user/ds_net_user_data.h"

#include "backend/transport/send_playfab_request.h"
#include "backend/user/i_device_link_system.h"
#include "backend/user/i_register_push_notifactions.h"
#include "frame/global/global_values.h"
#include "frame/global/runtime_contants.h"
#include "frame/locator/containers.h"
#include "frame/logging/logger_util.h"
#include "platform/engine/device/application.h"

namespace zq {

namespace {

// Shared by all instances for the life of the process. Empty means the id has not been read yet,
// so clearing it makes DeviceId ask the engine again.
std::string& DeviceIdStore() {
  static std::string deviceId;
  return deviceId;
}

sdk::backend::GetPlayerCombinedInfoRequestParams AccountInfoParameters() {
  sdk::backend::GetPlayerCombinedInfoRequestParams parameters;
  parameters.GetUserAccountInfo = true;
  return parameters;
}

// The title of the server environment the client talks to now (a developer may have picked
// another since start-up); the backend client logs in to it.
std::string UseTitleOfServerEnvironment() {
  std::string titleId = RuntimeContants::TitleId(GlobalValues::Settings::ServerEnvironment());
  // The client and the login request get the same title, because both take it from this one read
  // of the setting.
  if (auto client = Containers::TryResolve<sdk::backend::IBackendClient>()) {
    client->SetTitleId(titleId);
  }
  return titleId;
}

sdk::backend::GetPlayerProfileRequest ProfileRequest(const std::string& playFabId) {
  sdk::backend::GetPlayerProfileRequest request;
  request.PlayFabId = playFabId;
  // The constraints choose which parts of the profile come back, so the locations and the creation
  // date are asked for explicitly.
  sdk::backend::PlayerProfileViewConstraints constraints;
  constraints.ShowLocations = true;
  constraints.ShowCreated = true;
  request.ProfileConstraints = constraints;
  return request;
}

}  // namespace

// Sends one backend operation and routes its answer back to this object. TResult is named by the
// caller; onSuccess takes the object as its first argument, so a member function such as
// OnLoginSuccess and a lambda both fit. On false, Fail has already run, which is why the callers
// here ignore the result.
template <class TResult, class Operation, class TRequest>
bool DS_Net_UserData::SendOperation(Operation operation, TRequest request, const char* name,
                                    std::function<void(DS_Net_UserData&, const TResult&)> onSuccess,
                                    void (DS_Net_UserData::*onError)(const PlayFabError&)) {
  auto web = Containers::TryResolve<IWebRequestSystem>();
  auto client = Containers::TryResolve<sdk::backend::IBackendClient>();
  auto self = Self<DS_Net_UserData>();
  if (!web || !client || !self) {
    Fail("No backend connection");
    return false;
  }
  // Each callback owns the object through self, so it outlives the request, but it may have been
  // recycled meanwhile. Comparing the generation taken now drops such a late answer, which could
  // otherwise settle the promise of a later login.
  const uint64_t generation = PoolGeneration();
  std::function<void(const TResult&)> success =
      [self, generation, onSuccess = std::move(onSuccess)](const TResult& result) {
        if (self->IsServing(generation)) onSuccess(*self, result);
      };
  std::function<void(const PlayFabError&)> failure = [self, generation,
                                                      onError](const PlayFabError& e) {
    if (self->IsServing(generation)) ((*self).*onError)(e);
  };
  SendPlayfabRequest(
      *web, MakePlayfabRequestData<TResult>(std::move(client), operation, std::move(request), name),
      std::move(success), std::move(failure));
  return true;
}

const std::string& DS_Net_UserData::DeviceId() {
  std::string& deviceId = DeviceIdStore();
  if (deviceId.empty()) deviceId = engine::Device::UniqueIdentifier();
  return deviceId;
}

void DS_Net_UserData::ResetDeviceIdForTesting() {
  DeviceIdStore().clear();
}

// Asks the backend client, not this object, so the answer does not depend on which instance logged
// in; without a client it is false.
bool DS_Net_UserData::IsLoggedIn() const {
  auto client = Containers::TryResolve<sdk::backend::IBackendClient>();
  return client && client->IsClientLoggedIn();
}

Promise<LoginResultMapper>& DS_Net_UserData::LogIn() {
  // Attached before anything is sent, because a missing service makes Fail run inside this call
  // and the promise is then returned already failed.
  playfabLoginPromise.Finally(DelayedRecycle);
  auto deviceLink = Containers::TryResolve<IDeviceLinkSystem>();
  if (!deviceLink) {
    // Without a device-link service (a bare container), the device login runs directly.
    sdk::backend::LoginWithAndroidDeviceIDRequest request;
    request.TitleId = UseTitleOfServerEnvironment();
    request.AndroidDeviceId = DeviceId();
    request.OS = "Android";
    request.InfoRequestParameters = AccountInfoParameters();
    request.CreateAccount = true;
    SendOperation<sdk::backend::LoginResult>(
        &sdk::backend::IBackendClient::LoginWithAndroidDeviceID, std::move(request),
        "LoginWithAndroidDeviceID", &DS_Net_UserData::OnLoginSuccess,
        &DS_Net_UserData::OnLoginError);
    return playfabLoginPromise;
  }
  auto self = Self<DS_Net_UserData>();
  if (!self) {
    Fail("No backend connection");
    return playfabLoginPromise;
  }
  const uint64_t generation = PoolGeneration();
  LoginRequest request;
  request.TitleId = UseTitleOfServerEnvironment();
  request.DeviceId = DeviceId();
  request.InfoRequestParameters = AccountInfoParameters();
  // Weak, because the request goes to this same service: if it keeps the request, a strong pointer
  // in the callback would make it own itself.
  std::weak_ptr<IDeviceLinkSystem> weakLink = deviceLink;
  request.OnLoginSuccess = [self, generation, weakLink](const sdk::backend::LoginResult& result) {
    if (!self->IsServing(generation)) return;
    // The device id follows the account it logged in to (moved from any other).
    if (auto link = weakLink.lock()) link->LinkAccountWithDevice(DeviceId());
    self->OnLoginSuccess(result);
  };
  request.OnLoginError = [self, generation](const sdk::backend::Error& error) {
    if (self->IsServing(generation)) self->OnLoginError(error);
  };
  // A player linked with the storefront logs in to that account and never creates one; when
  // the storefront login fails, the device login runs with the same request.
  if (deviceLink->IsTheUserLinkedWithFacebookStorefront()) {
    request.ShouldCreateAccount = false;
    deviceLink->LogInBackendWithFacebook(std::move(request));
  } else {
    request.ShouldCreateAccount = true;
    deviceLink->LoginWithOutStorefront(std::move(request));
  }
  return playfabLoginPromise;
}

Promise<LoginResultMapper>& DS_Net_UserData::ForcedLogIn(std::string pEmail, std::string pPassword,
                                                         std::string pDisplayName) {
  playfabLoginPromise.Finally(DelayedRecycle);
  // Kept beyond this request: OnEmailLoginError registers with the same three values, and
  // OnRegisterSuccess passes the email and display name to the mapper. OnRecycled clears them.
  email = std::move(pEmail);
  password = std::move(pPassword);
  displayName = std::move(pDisplayName);
  sdk::backend::LoginWithEmailAddressRequest request;
  request.TitleId = UseTitleOfServerEnvironment();
  request.Email = email;
  request.Password = password;
  request.InfoRequestParameters = AccountInfoParameters();
  SendOperation<sdk::backend::LoginResult>(&sdk::backend::IBackendClient::LoginWithEmailAddress,
                                           std::move(request), "LoginWithEmailAddress",
                                           &DS_Net_UserData::OnLoginSuccess,
                                           &DS_Net_UserData::OnEmailLoginError);
  return playfabLoginPromise;
}

// Only an unknown account leads to registration; another error, such as a wrong password, fails
// the login. The registration settles the same promise, so the caller of ForcedLogIn sees a single
// outcome.
void DS_Net_UserData::OnEmailLoginError(const sdk::backend::Error& error) {
  if (error.ErrorCode != sdk::backend::ErrorCodes::AccountNotFound) {
    OnLoginError(error);
    return;
  }
  sdk::backend::RegisterUserRequest request;
  request.Email = email;
  request.Password = password;
  request.DisplayName = displayName;
  request.InfoRequestParameters = AccountInfoParameters();
  // No user name is sent, so the backend must accept the email address alone.
  request.RequireBothUsernameAndEmail = false;
  request.TitleId = RuntimeContants::TitleId(GlobalValues::Settings::ServerEnvironment());
  SendOperation<sdk::backend::RegisterUserResult>(
      &sdk::backend::IBackendClient::RegisterUser, std::move(request), "RegisterUser",
      &DS_Net_UserData::OnRegisterSuccess, &DS_Net_UserData::OnLoginError);
}

// A registration also logs the new player in, so the profile can be fetched straight away. The
// reply is captured by value because the reference is not kept valid until the profile arrives.
void DS_Net_UserData::OnRegisterSuccess(const sdk::backend::RegisterUserResult& result) {
  RegisterPushNotifications();
  SendOperation<sdk::backend::GetPlayerProfileResult>(
      &sdk::backend::IBackendClient::GetPlayerProfile, ProfileRequest(result.PlayFabId),
      "GetPlayerProfile",
      [result](DS_Net_UserData& self, const sdk::backend::GetPlayerProfileResult& profile) {
        self.loginResultMapped = LoginResultMapper(result, profile, self.email, self.displayName);
        self.playfabLoginPromise.Fulfill(self.loginResultMapped);
      },
      &DS_Net_UserData::OnLoginError);
}

void DS_Net_UserData::RegisterPushNotifications() {
  if (auto push = Containers::TryResolve<IRegisterPushNotifactions>()) push->Register();
}

// Push registration does not wait for the profile. The login counts as done only once the profile
// has arrived: if that request fails, the promise fails even though the backend accepted the
// login.
void DS_Net_UserData::OnLoginSuccess(const sdk::backend::LoginResult& result) {
  RegisterPushNotifications();
  SendOperation<sdk::backend::GetPlayerProfileResult>(
      &sdk::backend::IBackendClient::GetPlayerProfile, ProfileRequest(result.PlayFabId),
      "GetPlayerProfile",
      [result](DS_Net_UserData& self, const sdk::backend::GetPlayerProfileResult& profile) {
        self.loginResultMapped = LoginResultMapper(result, profile);
        self.playfabLoginPromise.Fulfill(self.loginResultMapped);
      },
      &DS_Net_UserData::OnLoginError);
}

void DS_Net_UserData::OnLoginError(const sdk::backend::Error& error) {
  Fail(error.ErrorMessage);
}

// Callers get the same error codes for whatever went wrong, from a missing service to a refused
// password; the message alone tells the cases apart.
void DS_Net_UserData::Fail(const std::string& message) {
  LoggerUtil::LogError(LoggerTags::Server, "Login Error :: " + message);
  playfabLoginPromise.ReportFail(
      ZqError(ZqErrorCode::PlayFabLoginFailed, message, Server::EErrorCodes::UNKNOWN));
}

// Returns the object to its initial state, so that the next login starts with an unsettled promise
// and finds no credentials or mapped result of the previous player.
void DS_Net_UserData::OnRecycled() {
  playfabLoginPromise.Reset();
  loginResultMapped = LoginResultMapper();
  email.clear();
  password.clear();
  displayName.clear();
}

}  // namespace zq
