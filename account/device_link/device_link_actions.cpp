#include "account/device_link/device_link_actions.h"

#include "backend/transport/send_playfab_request.h"
#include "frame/locator/containers.h"

namespace zq {

namespace {

sdk::backend::Error NoConnection() {
  sdk::backend::Error error;
  error.ErrorMessage = "No backend connection";
  return error;
}

// The web request system given, or else the containers' one.
std::shared_ptr<IWebRequestSystem> WebRequests(const std::shared_ptr<IWebRequestSystem>& given) {
  return given ? given : Containers::TryResolve<IWebRequestSystem>();
}

}  // namespace

void LoginWithAndroidDeviceId::Login(LoginRequest loginRequest) {
  auto web = WebRequests(webRequestSystem_);
  auto client = Containers::TryResolve<sdk::backend::IBackendClient>();
  if (!web || !client) {
    if (loginRequest.OnLoginError) loginRequest.OnLoginError(NoConnection());
    return;
  }
  sdk::backend::LoginWithAndroidDeviceIDRequest request;
  request.TitleId = loginRequest.TitleId;
  request.CreateAccount = loginRequest.ShouldCreateAccount;
  request.AndroidDeviceId = loginRequest.DeviceId;
  request.OS = "Android";
  request.InfoRequestParameters = loginRequest.InfoRequestParameters;
  SendPlayfabRequest(
      *web,
      MakePlayfabRequestData<sdk::backend::LoginResult>(
          std::move(client), &sdk::backend::IBackendClient::LoginWithAndroidDeviceID,
          std::move(request), "LoginWithAndroidDeviceID"),
      [onSuccess =
           std::move(loginRequest.OnLoginSuccess)](const sdk::backend::LoginResult& result) {
        if (onSuccess) onSuccess(result);
      },
      [onError = std::move(loginRequest.OnLoginError)](const sdk::backend::Error& error) {
        if (onError) onError(error);
      });
}

void LinkAccountWithAndroid::Link(const std::string& deviceId) {
  auto web = WebRequests(webRequestSystem_);
  auto client = Containers::TryResolve<sdk::backend::IBackendClient>();
  if (!web || !client) return;
  sdk::backend::LinkAndroidDeviceIDRequest request;
  request.AndroidDeviceId = deviceId;
  request.ForceLink = true;
  SendPlayfabRequest(
      *web,
      MakePlayfabRequestData<sdk::backend::LinkAndroidDeviceIDResult>(
          std::move(client), &sdk::backend::IBackendClient::LinkAndroidDeviceID, std::move(request),
          "LinkAndroidDeviceID"),
      [](const sdk::backend::LinkAndroidDeviceIDResult&) {}, [](const sdk::backend::Error&) {});
}

}  // namespace zq
