// IStorefrontSystem: the social storefront (Facebook) login the device link uses: start the
// SDK, log a user in with the configured read permissions and hand out the access token.
#pragma once

#include <functional>
#include <string>

namespace zq {

class IStorefrontSystem {
 public:
  virtual ~IStorefrontSystem() = default;

  virtual bool IsTheUserLoggedIn() const = 0;
  virtual void Initialize(std::function<void()> onSuccess, std::function<void()> onFail) = 0;
  // onSuccess receives the access token text (a secret: never logged).
  virtual void Login(std::function<void(const std::string&)> onSuccess,
                     std::function<void()> onFail) = 0;
  virtual void LogOut() = 0;
};

}  // namespace zq
