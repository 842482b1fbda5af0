// DeviceLinkPlayFabSystem: the device link over the backend client and the storefront.
//
// The backend login asks it: with the stored link flag set it logs in with the storefront's
// token (falling back to the configured device login with the same request when the
// storefront login fails), otherwise it runs the configured device login. After a login the
// caller links the device id (LinkAccountWithDevice, by force, answer ignored). Linking the
// storefront account (TryLinkAccountWithFacebook) stores the flag on success and reports a
// backend refusal as LinkErrors; logging out of the storefront clears it. The flag is kept in
// the preferences as {"IsTheUserLinkedWithFacebookStorefront":true} under the configured key,
// read once when the system is made.
//
// Not for: the settings popup's choices (which link mode, what to show).
#pragma once

#include <memory>
#include <string>

#include "account/device_link/device_link_actions.h"
#include "account/device_link/i_storefront_system.h"
#include "backend/user/i_device_link_system.h"
#include "base/json/field_list.h"
#include "frame/storage/i_local_storage.h"

namespace zq {

// Backend link errors as the link's callers see them: 1011 and 1012 by name, all others
// Undefined.
struct LinkErrorMapper {
  static LinkErrors Map(const sdk::backend::Error& error);
};

class DeviceLinkPlayFabSystem final : public IDeviceLinkSystem,
                                      public std::enable_shared_from_this<DeviceLinkPlayFabSystem> {
 public:
  static constexpr const char* kStorageKey = "STORAGE_FACEBOOK_KEY";

  struct Configuration {
    std::shared_ptr<ILoginAction> LoginWithoutStorefront;
    std::shared_ptr<ILinkAccountAction> LinkAccountAction;
    std::shared_ptr<ILocalStorage> LocalStorage;
    std::shared_ptr<IStorefrontSystem> FacebookSystem;
    std::shared_ptr<IWebRequestSystem> WebRequestSystem;
    std::string IsTheUserLinkedWithFacebookStorefrontKey = kStorageKey;
  };

  struct StoredData {
    bool IsTheUserLinkedWithFacebookStorefront = false;
    BASE_JSON_FIELDS(StoredData, BASE_JSON_FIELD(IsTheUserLinkedWithFacebookStorefront))
  };

  explicit DeviceLinkPlayFabSystem(Configuration configuration);

  bool IsTheUserLoggedInStorefrontWithFacebook() const override;
  bool IsTheUserLinkedWithFacebookStorefront() const override {
    return stored_.IsTheUserLinkedWithFacebookStorefront;
  }
  void Initialize(std::function<void()> onSuccess, std::function<void()> onFail) override;
  void LogInWithFacebookStorefront(std::function<void(const std::string&)> onSuccess,
                                   std::function<void()> onFail) override;
  void LogOutWithFacebookStorefront() override;
  void TryLinkAccountWithFacebook(LinkMode linkMode, const std::string& token,
                                  std::function<void()> onSuccess,
                                  std::function<void(LinkErrors)> onError) override;
  void LinkAccountWithDevice(const std::string& deviceId) override;
  void SaveUserLinkedWithFacebookStorefront(bool isTheUserLinkedWithFacebookStorefront) override;
  void LogInBackendWithFacebook(LoginRequest loginRequest) override;
  void LoginWithOutStorefront(LoginRequest loginRequest) override;

 private:
  void LogInBackendWithToken(LoginRequest loginRequest, const std::string& token);

  Configuration configuration_;
  StoredData stored_;
};

}  // namespace zq
