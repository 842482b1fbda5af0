// IAuthenticationSystem: the device's login to the consent platform as a guest, the access token
// the policy and consent systems send, and the update of the guest's language and country.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "account/plx/plx_records.h"

namespace zq {

class IAuthenticationSystem {
 public:
  using Done = std::function<void()>;
  using Failed = std::function<void(const std::string&)>;

  virtual ~IAuthenticationSystem() = default;

  virtual const std::string& UserId() const = 0;
  virtual const std::string& AdvertisementId() const = 0;
  virtual std::shared_ptr<PlxConfiguration> GetPlxConfiguration() const = 0;
  virtual void Login(Done onSuccess, Failed onError) = 0;
  virtual void GetAccessToken(std::function<void(const AccessToken&)> onSuccess,
                              Failed onError) = 0;
  virtual void UpdateUserData(Done onSuccess, Failed onError) = 0;
};

}  // namespace zq
