// FacebookSystem: the storefront login over the social login SDK. Initialize starts the SDK
// (or only activates the app when it is started); Login hands out the token of the user
// already logged in, or logs in with the configured read permissions.
//
//   FacebookSystem facebook({.Permissions = {"public_profile", "email"}}, socialLogin);
//   facebook.Login([](const std::string& token) { ... }, [] { ... });
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "account/device_link/i_storefront_system.h"
#include "platform/sdk/social/social_login.h"

namespace zq {

class FacebookSystem final : public IStorefrontSystem,
                             public std::enable_shared_from_this<FacebookSystem> {
 public:
  struct Configuration {
    std::vector<std::string> Permissions;
  };

  FacebookSystem(Configuration configuration, std::shared_ptr<sdk::social::ISocialLogin> sdk);

  bool IsTheUserLoggedIn() const override;
  void Initialize(std::function<void()> onSuccess, std::function<void()> onFail) override;
  void Login(std::function<void(const std::string&)> onSuccess,
             std::function<void()> onFail) override;
  void LogOut() override;

  const Configuration& GetConfiguration() const { return configuration_; }

 private:
  Configuration configuration_;
  std::shared_ptr<sdk::social::ISocialLogin> sdk_;
};

}  // namespace zq
