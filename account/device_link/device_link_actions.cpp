/*
 * Sends device-id logins and links to the backend client, one small class for each kind of id.
 * Each class fills in only the id fields of its own request type and names the client operation;
 * SendLogin and SendLink do the rest. Both look up the web request system and the client at the
 * moment of the call, so an action can be made before either is registered. The two differ on
 * failure: a login reports it through OnLoginError, a link drops it silently.
 */
#include "account/device_link/device_link_actions.h"

#include "backend/transport/send_playfab_request.h"
#include "frame/locator/containers.h"

namespace zq {

namespace {

using sdk::backend::IBackendClient;

// Only the message is filled in; ErrorCode keeps its default, so callers cannot recognise this
// case by a code.
sdk::backend::Error NoConnection() {
  sdk::backend::Error error;
  error.ErrorMessage = "No backend connection";
  return error;
}

// The web request system given, or else the containers' one.
std::shared_ptr<IWebRequestSystem> WebRequests(const std::shared_ptr<IWebRequestSystem>& given) {
  // An action made with nullptr is therefore usable: it asks the containers afresh on each call.
  return given ? given : Containers::TryResolve<IWebRequestSystem>();
}

// Sends one backend login built from the login request; answers through its callbacks.
template <class Request>
void SendLogin(const std::shared_ptr<IWebRequestSystem>& given, LoginRequest loginRequest,
               Request request,
               void (IBackendClient::*operation)(
                   const Request&, sdk::backend::ResultCallback<sdk::backend::LoginResult>,
                   sdk::backend::ErrorCallback),
               const char* name) {
  auto web = WebRequests(given);
  auto client = Containers::TryResolve<IBackendClient>();
  // The error callback runs here before Login has returned, so a caller must be ready for an
  // answer within its own call.
  if (!web || !client) {
    if (loginRequest.OnLoginError) loginRequest.OnLoginError(NoConnection());
    return;
  }
  // These three fields are common to all login request types, which lets one template serve them;
  // the id was already set by the calling class.
  request.TitleId = loginRequest.TitleId;
  request.CreateAccount = loginRequest.ShouldCreateAccount;
  request.InfoRequestParameters = loginRequest.InfoRequestParameters;
  SendPlayfabRequest(
      *web,
      MakePlayfabRequestData<sdk::backend::LoginResult>(std::move(client), operation,
                                                        std::move(request), name),
      [onSuccess =
           std::move(loginRequest.OnLoginSuccess)](const sdk::backend::LoginResult& result) {
        // Either callback may be left empty by the caller; calling an empty std::function would
        // throw.
        if (onSuccess) onSuccess(result);
      },
      [onError = std::move(loginRequest.OnLoginError)](const sdk::backend::Error& error) {
        if (onError) onError(error);
      });
}

// Sends one forced link; nobody waits for its answer.
template <class Request, class Result>
void SendLink(const std::shared_ptr<IWebRequestSystem>& given, Request request,
              void (IBackendClient::*operation)(const Request&,
                                                sdk::backend::ResultCallback<Result>,
                                                sdk::backend::ErrorCallback),
              const char* name) {
  auto web = WebRequests(given);
  auto client = Containers::TryResolve<IBackendClient>();
  // With no connection the link is skipped without a word, in line with its answer being ignored.
  if (!web || !client) return;
  // Set here and not by the callers, so that no link class can forget it.
  request.ForceLink = true;
  SendPlayfabRequest(
      *web, MakePlayfabRequestData<Result>(std::move(client), operation, std::move(request), name),
      [](const Result&) {}, [](const sdk::backend::Error&) {});
}

}  // namespace

void LoginWithAndroidDeviceId::Login(LoginRequest loginRequest) {
  sdk::backend::LoginWithAndroidDeviceIDRequest request;
  // The id is copied out before loginRequest is moved into SendLogin below; read after the move,
  // it could be empty.
  request.AndroidDeviceId = loginRequest.DeviceId;
  request.OS = "Android";
  SendLogin(webRequestSystem_, std::move(loginRequest), std::move(request),
            &IBackendClient::LoginWithAndroidDeviceID, "LoginWithAndroidDeviceID");
}

void LinkAccountWithAndroid::Link(const std::string& deviceId) {
  sdk::backend::LinkAndroidDeviceIDRequest request;
  request.AndroidDeviceId = deviceId;
  SendLink(webRequestSystem_, std::move(request), &IBackendClient::LinkAndroidDeviceID,
           "LinkAndroidDeviceID");
}

void LoginWithIosDeviceId::Login(LoginRequest loginRequest) {
  sdk::backend::LoginWithIOSDeviceIDRequest request;
  request.DeviceId = loginRequest.DeviceId;
  request.OS = "IOS";
  SendLogin(webRequestSystem_, std::move(loginRequest), std::move(request),
            &IBackendClient::LoginWithIOSDeviceID, "LoginWithIOSDeviceID");
}

void LinkAccountWithIos::Link(const std::string& deviceId) {
  sdk::backend::LinkIOSDeviceIDRequest request;
  request.DeviceId = deviceId;
  SendLink(webRequestSystem_, std::move(request), &IBackendClient::LinkIOSDeviceID,
           "LinkIOSDeviceID");
}

void LoginWithCustomId::Login(LoginRequest loginRequest) {
  sdk::backend::LoginWithCustomIDRequest request;
  request.CustomId = loginRequest.DeviceId;
  SendLogin(webRequestSystem_, std::move(loginRequest), std::move(request),
            &IBackendClient::LoginWithCustomID, "LoginWithCustomID");
}

void LinkAccountWithCustomId::Link(const std::string& deviceId) {
  sdk::backend::LinkCustomIDRequest request;
  request.CustomId = deviceId;
  SendLink(webRequestSystem_, std::move(request), &IBackendClient::LinkCustomID, "LinkCustomID");
}

// Both actions of a pair share the one web request system given. A null one is allowed, as the
// lookup is then left to each call.
DeviceLinkActions DeviceLinkActions::For(engine::Platform platform,
                                         std::shared_ptr<IWebRequestSystem> webRequestSystem) {
  if (platform == engine::Platform::IOS) {
    return {std::make_shared<LoginWithIosDeviceId>(webRequestSystem),
            std::make_shared<LinkAccountWithIos>(webRequestSystem)};
  }
  return {std::make_shared<LoginWithAndroidDeviceId>(webRequestSystem),
          std::make_shared<LinkAccountWithAndroid>(webRequestSystem)};
}

}  // namespace zq
