/*
 * Joins the storefront login, the backend client and the stored link flag into one device link.
 * The configured parts may each be null, and a method whose part is absent fails through its error
 * callback or does nothing. The flag lives in stored_ and is written through to the local storage
 * on each change, so memory and storage are updated together. Requests in flight hold the system
 * weakly, and an answer may arrive after it is gone.
 */
#include "account/device_link/device_link_play_fab_system.h"

#include "backend/transport/send_playfab_request.h"
#include "frame/locator/containers.h"
#include "frame/logging/logger_util.h"

namespace zq {

// Undefined also stands for a link that could not be sent at all (see TryLinkAccountWithFacebook),
// so a caller cannot tell that case from an unlisted backend error.
LinkErrors LinkErrorMapper::Map(const sdk::backend::Error& error) {
  switch (error.ErrorCode) {
    case sdk::backend::ErrorCodes::AccountAlreadyLinked:
      return LinkErrors::AccountAlreadyLinked;
    case sdk::backend::ErrorCodes::LinkedAccountAlreadyClaimed:
      return LinkErrors::LinkedAccountAlreadyClaimed;
    default:
      return LinkErrors::Undefined;
  }
}

DeviceLinkPlayFabSystem::DeviceLinkPlayFabSystem(Configuration configuration)
    : configuration_(std::move(configuration)) {
  // Without a local storage the flag starts as false and lasts only as long as this object. With
  // one, an absent entry gives the default StoredData, which is also "not linked".
  if (configuration_.LocalStorage) {
    stored_ = configuration_.LocalStorage->GetObject(
        configuration_.IsTheUserLinkedWithFacebookStorefrontKey, StoredData{});
  }
  LoggerUtil::Log(LoggerTags::Default, "Started DeviceLinkPlayFabSystem ({0})",
                  stored_.IsTheUserLinkedWithFacebookStorefront ? "linked" : "not linked");
}

bool DeviceLinkPlayFabSystem::IsTheUserLoggedInStorefrontWithFacebook() const {
  // This is the storefront's live state, not the stored flag: a linked player can be logged out of
  // the storefront, and a logged-in one not yet linked.
  return configuration_.FacebookSystem && configuration_.FacebookSystem->IsTheUserLoggedIn();
}

void DeviceLinkPlayFabSystem::Initialize(std::function<void()> onSuccess,
                                         std::function<void()> onFail) {
  // A missing storefront is answered at once, inside the call, so callers need no separate check
  // for it.
  if (!configuration_.FacebookSystem) {
    if (onFail) onFail();
    return;
  }
  configuration_.FacebookSystem->Initialize(std::move(onSuccess), std::move(onFail));
}

void DeviceLinkPlayFabSystem::LogInWithFacebookStorefront(
    std::function<void(const std::string&)> onSuccess, std::function<void()> onFail) {
  if (!configuration_.FacebookSystem) {
    if (onFail) onFail();
    return;
  }
  configuration_.FacebookSystem->Login(std::move(onSuccess), std::move(onFail));
}

void DeviceLinkPlayFabSystem::LogOutWithFacebookStorefront() {
  // The flag is cleared even when there is no storefront to log out of, so the next backend login
  // does not go looking for a token.
  if (configuration_.FacebookSystem) configuration_.FacebookSystem->LogOut();
  SaveUserLinkedWithFacebookStorefront(false);
}

void DeviceLinkPlayFabSystem::TryLinkAccountWithFacebook(LinkMode linkMode,
                                                         const std::string& token,
                                                         std::function<void()> onSuccess,
                                                         std::function<void(LinkErrors)> onError) {
  auto web = configuration_.WebRequestSystem ? configuration_.WebRequestSystem
                                             : Containers::TryResolve<IWebRequestSystem>();
  auto client = Containers::TryResolve<sdk::backend::IBackendClient>();
  if (!web || !client) {
    LoggerUtil::LogError(LoggerTags::Server, "Storefront link: no backend connection");
    if (onError) onError(LinkErrors::Undefined);
    return;
  }
  sdk::backend::LinkFacebookAccountRequest request;
  request.AccessToken = token;
  // In any other mode the backend may refuse an account that is already linked, and the refusal
  // reaches the caller as a LinkErrors value.
  request.ForceLink = linkMode == LinkMode::Force;
  // This works only while a shared_ptr owns the system; otherwise the weak pointer is empty and
  // the flag would not be stored on success.
  std::weak_ptr<DeviceLinkPlayFabSystem> weak = weak_from_this();
  SendPlayfabRequest(
      *web,
      MakePlayfabRequestData<sdk::backend::LinkFacebookAccountResult>(
          std::move(client), &sdk::backend::IBackendClient::LinkFacebookAccount, std::move(request),
          "LinkFacebookAccount"),
      [weak, onSuccess = std::move(onSuccess)](const sdk::backend::LinkFacebookAccountResult&) {
        // The flag is stored before the caller is told, so onSuccess already sees the player as
        // linked. If the system is gone, the caller is still told but nothing is stored.
        if (auto self = weak.lock()) self->SaveUserLinkedWithFacebookStorefront(true);
        if (onSuccess) onSuccess();
      },
      [onError = std::move(onError)](const sdk::backend::Error& error) {
        if (onError) onError(LinkErrorMapper::Map(error));
      });
}

void DeviceLinkPlayFabSystem::LinkAccountWithDevice(const std::string& deviceId) {
  if (configuration_.LinkAccountAction) configuration_.LinkAccountAction->Link(deviceId);
}

void DeviceLinkPlayFabSystem::SaveUserLinkedWithFacebookStorefront(bool value) {
  // The whole StoredData is written, not just the flag, so a field added to it later is kept under
  // the same key.
  stored_.IsTheUserLinkedWithFacebookStorefront = value;
  if (configuration_.LocalStorage) {
    configuration_.LocalStorage->SetObject(configuration_.IsTheUserLinkedWithFacebookStorefrontKey,
                                           stored_);
  }
}

void DeviceLinkPlayFabSystem::LoginWithOutStorefront(LoginRequest loginRequest) {
  // The request must be answered even here, or the login flow waiting on it would never go on.
  if (!configuration_.LoginWithoutStorefront) {
    sdk::backend::Error error;
    error.ErrorMessage = "No device login configured";
    if (loginRequest.OnLoginError) loginRequest.OnLoginError(error);
    return;
  }
  configuration_.LoginWithoutStorefront->Login(std::move(loginRequest));
}

// Runs in two steps: the storefront hands out a token, then the backend login is sent with it.
// Only a failure of the first step leads to the device login; a backend refusal of the token goes
// to OnLoginError.
void DeviceLinkPlayFabSystem::LogInBackendWithFacebook(LoginRequest loginRequest) {
  // The request is shared by the two outcomes; only one of them runs.
  auto shared = std::make_shared<LoginRequest>(std::move(loginRequest));
  std::weak_ptr<DeviceLinkPlayFabSystem> weak = weak_from_this();
  // A null storefront fails at once as well, so the device login also covers a build without one.
  // If the system is gone when the storefront answers, neither login is sent.
  LogInWithFacebookStorefront(
      [weak, shared](const std::string& token) {
        if (auto self = weak.lock()) self->LogInBackendWithToken(std::move(*shared), token);
      },
      [weak, shared] {
        // The device login takes over, with the request's own create-account flag.
        if (auto self = weak.lock()) self->LoginWithOutStorefront(std::move(*shared));
      });
}

void DeviceLinkPlayFabSystem::LogInBackendWithToken(LoginRequest loginRequest,
                                                    const std::string& token) {
  // The lookup is done after the storefront has answered, which can be long after the login was
  // asked for, so it reflects the containers at that time.
  auto web = configuration_.WebRequestSystem ? configuration_.WebRequestSystem
                                             : Containers::TryResolve<IWebRequestSystem>();
  auto client = Containers::TryResolve<sdk::backend::IBackendClient>();
  if (!web || !client) {
    sdk::backend::Error error;
    error.ErrorMessage = "No backend connection";
    if (loginRequest.OnLoginError) loginRequest.OnLoginError(error);
    return;
  }
  sdk::backend::LoginWithFacebookRequest request;
  request.TitleId = loginRequest.TitleId;
  request.AccessToken = token;
  request.CreateAccount = loginRequest.ShouldCreateAccount;
  request.InfoRequestParameters = loginRequest.InfoRequestParameters;
  SendPlayfabRequest(
      *web,
      MakePlayfabRequestData<sdk::backend::LoginResult>(
          std::move(client), &sdk::backend::IBackendClient::LoginWithFacebook, std::move(request),
          "LoginWithFacebook"),
      [onSuccess = std::move(loginRequest.OnLoginSuccess)](const sdk::backend::LoginResult& r) {
        if (onSuccess) onSuccess(r);
      },
      [onError = std::move(loginRequest.OnLoginError)](const sdk::backend::Error& error) {
        if (onError) onError(error);
      });
}

}  // namespace zq
