// IDeviceLinkSystem: the device-link service, bound in the project container. It logs the
// player in to the backend either with the storefront (Facebook, when this device has been
// marked as linked) or with the device id, links the device id to the account after each login,
// links a storefront account to the current game account, and keeps on the device whether the
// player linked the storefront. account/device_link/ implements it.
//
//   LoginRequest request{.TitleId = title, .ShouldCreateAccount = true, .DeviceId = id};
//   request.OnLoginSuccess = [](const sdk::backend::LoginResult&) { ... };
//   request.OnLoginError = [](const sdk::backend::Error&) { ... };
//   deviceLink.LoginWithOutStorefront(std::move(request));
//
// Not for: the developers' e-mail login (DS_Net_UserData::ForcedLogIn).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/sdk/backend/error.h"
#include "platform/sdk/backend/models.h"

namespace zq {

// One backend login attempt, built by the backend login.
struct LoginRequest {
  std::string TitleId;
  bool ShouldCreateAccount = false;
  std::string DeviceId;
  sdk::backend::GetPlayerCombinedInfoRequestParams InfoRequestParameters;
  std::function<void(const sdk::backend::LoginResult&)> OnLoginSuccess;
  std::function<void(const sdk::backend::Error&)> OnLoginError;
};

enum class LinkMode : int32_t { Normal = 0, Force = 1 };
enum class LinkErrors : int32_t {
  Undefined = 0,
  AccountAlreadyLinked = 1,
  LinkedAccountAlreadyClaimed = 2
};

class IDeviceLinkSystem {
 public:
  virtual ~IDeviceLinkSystem() = default;

  // The storefront SDK is started and has a logged-in user.
  virtual bool IsTheUserLoggedInStorefrontWithFacebook() const = 0;
  // The stored link flag.
  virtual bool IsTheUserLinkedWithFacebookStorefront() const = 0;
  // Initialises the storefront login, then calls onSuccess or onFail.
  virtual void Initialize(std::function<void()> onSuccess, std::function<void()> onFail) = 0;
  // onSuccess receives the storefront access token (a secret: never logged).
  virtual void LogInWithFacebookStorefront(std::function<void(const std::string&)> onSuccess,
                                           std::function<void()> onFail) = 0;
  virtual void LogOutWithFacebookStorefront() = 0;
  virtual void TryLinkAccountWithFacebook(LinkMode linkMode, const std::string& token,
                                          std::function<void()> onSuccess,
                                          std::function<void(LinkErrors)> onError) = 0;
  virtual void LinkAccountWithDevice(const std::string& deviceId) = 0;
  virtual void SaveUserLinkedWithFacebookStorefront(bool isTheUserLinkedWithFacebookStorefront) = 0;
  virtual void LogInBackendWithFacebook(LoginRequest loginRequest) = 0;
  virtual void LoginWithOutStorefront(LoginRequest loginRequest) = 0;
};

}  // namespace zq
