// The backend actions the device link is configured with: a login that does not use the
// storefront (ILoginAction) and the link of this device's id to the logged-in account
// (ILinkAccountAction). LoginWithAndroidDeviceId and LinkAccountWithAndroid are the ones this
// platform installs; both send through the web request system to the backend client of the
// containers.
#pragma once

#include <memory>
#include <string>

#include "backend/user/i_device_link_system.h"

namespace zq {

class IWebRequestSystem;

class ILoginAction {
 public:
  virtual ~ILoginAction() = default;
  virtual void Login(LoginRequest loginRequest) = 0;
};

class ILinkAccountAction {
 public:
  virtual ~ILinkAccountAction() = default;
  virtual void Link(const std::string& deviceId) = 0;
};

// Logs in with the Android device id; answers through the request's own callbacks.
class LoginWithAndroidDeviceId final : public ILoginAction {
 public:
  explicit LoginWithAndroidDeviceId(std::shared_ptr<IWebRequestSystem> webRequestSystem)
      : webRequestSystem_(std::move(webRequestSystem)) {}
  void Login(LoginRequest loginRequest) override;

 private:
  std::shared_ptr<IWebRequestSystem> webRequestSystem_;
};

// Links the Android device id to the logged-in account, by force (the id moves from any other
// account); the answer is ignored.
class LinkAccountWithAndroid final : public ILinkAccountAction {
 public:
  explicit LinkAccountWithAndroid(std::shared_ptr<IWebRequestSystem> webRequestSystem)
      : webRequestSystem_(std::move(webRequestSystem)) {}
  void Link(const std::string& deviceId) override;

 private:
  std::shared_ptr<IWebRequestSystem> webRequestSystem_;
};

}  // namespace zq
