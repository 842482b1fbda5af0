// StandInDeviceLinkSystem: an IDeviceLinkSystem without a storefront, for scene tests that do
// not build the project container: Initialize succeeds at once (or fails, when made so), the
// player is never linked, both logins run the device login, and device links are only counted.
#pragma once

#include "account/device_link/device_link_actions.h"
#include "backend/user/i_device_link_system.h"

namespace zq {

class StandInDeviceLinkSystem : public IDeviceLinkSystem {
 public:
  explicit StandInDeviceLinkSystem(bool succeeds = true) : succeeds_(succeeds) {}

  bool IsTheUserLoggedInStorefrontWithFacebook() const override { return false; }
  bool IsTheUserLinkedWithFacebookStorefront() const override { return false; }
  void Initialize(std::function<void()> onSuccess, std::function<void()> onFail) override {
    ++initializeCalls;
    const std::function<void()>& outcome = succeeds_ ? onSuccess : onFail;
    if (outcome) outcome();
  }
  void LogInWithFacebookStorefront(std::function<void(const std::string&)>,
                                   std::function<void()> onFail) override {
    if (onFail) onFail();
  }
  void LogOutWithFacebookStorefront() override {}
  void TryLinkAccountWithFacebook(LinkMode, const std::string&, std::function<void()>,
                                  std::function<void(LinkErrors)> onError) override {
    if (onError) onError(LinkErrors::Undefined);
  }
  void LinkAccountWithDevice(const std::string&) override { ++deviceLinks; }
  void SaveUserLinkedWithFacebookStorefront(bool) override {}
  void LogInBackendWithFacebook(LoginRequest loginRequest) override {
    LoginWithOutStorefront(std::move(loginRequest));
  }
  void LoginWithOutStorefront(LoginRequest loginRequest) override {
    LoginWithAndroidDeviceId(nullptr).Login(std::move(loginRequest));
  }

  int initializeCalls = 0;
  int deviceLinks = 0;

 private:
  bool succeeds_;
};

}  // namespace zq
