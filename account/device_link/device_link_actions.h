// The backend actions the device link is configured with: a login that does not use the
// storefront (ILoginAction) and the link of this device's id to the logged-in account
// (ILinkAccountAction), one pair per kind of device id: Android, iOS and a custom id. All send
// through the web request system to the backend client of the containers; the links are forced
// (the id moves from any other account) and their answers ignored. DeviceLinkActions::For picks
// the pair of a platform: iOS for an iOS device, Android for every other (the custom-id pair is
// not installed on any).
#pragma once

#include <memory>
#include <string>

#include "backend/user/i_device_link_system.h"
#include "platform/engine/device/application.h"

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

// Logs in with the iOS device id.
class LoginWithIosDeviceId final : public ILoginAction {
 public:
  explicit LoginWithIosDeviceId(std::shared_ptr<IWebRequestSystem> webRequestSystem)
      : webRequestSystem_(std::move(webRequestSystem)) {}
  void Login(LoginRequest loginRequest) override;

 private:
  std::shared_ptr<IWebRequestSystem> webRequestSystem_;
};

// Links the iOS device id to the logged-in account, by force; the answer is ignored.
class LinkAccountWithIos final : public ILinkAccountAction {
 public:
  explicit LinkAccountWithIos(std::shared_ptr<IWebRequestSystem> webRequestSystem)
      : webRequestSystem_(std::move(webRequestSystem)) {}
  void Link(const std::string& deviceId) override;

 private:
  std::shared_ptr<IWebRequestSystem> webRequestSystem_;
};

// Logs in with the device id as a custom id.
class LoginWithCustomId final : public ILoginAction {
 public:
  explicit LoginWithCustomId(std::shared_ptr<IWebRequestSystem> webRequestSystem)
      : webRequestSystem_(std::move(webRequestSystem)) {}
  void Login(LoginRequest loginRequest) override;

 private:
  std::shared_ptr<IWebRequestSystem> webRequestSystem_;
};

// Links the device id as a custom id to the logged-in account, by force; the answer is ignored.
class LinkAccountWithCustomId final : public ILinkAccountAction {
 public:
  explicit LinkAccountWithCustomId(std::shared_ptr<IWebRequestSystem> webRequestSystem)
      : webRequestSystem_(std::move(webRequestSystem)) {}
  void Link(const std::string& deviceId) override;

 private:
  std::shared_ptr<IWebRequestSystem> webRequestSystem_;
};

// The login and link actions the device link is configured with on a platform.
struct DeviceLinkActions {
  std::shared_ptr<ILoginAction> Login;
  std::shared_ptr<ILinkAccountAction> Link;

  static DeviceLinkActions For(engine::Platform platform,
                               std::shared_ptr<IWebRequestSystem> webRequestSystem);
};

}  // namespace zq
