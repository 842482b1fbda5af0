// PlxAuthenticationSystem: the consent-platform login. Each login takes a fresh token from the
// backend (which also names the platform's address and application), reuses the guest id saved
// for that address, or registers a new guest (with the advertising id when there is one),
// associates it with the application and saves it. GetAccessToken hands out the current token
// and renews it 1,000 s before its stated end.
//
//   system->Login([] { /* guest known */ }, [](const std::string& error) { ... });
//
// Reset empties the login state (guest, advertising id, token); the configuration keeps the
// last address and application until the next login. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "account/plx/i_authentication_system.h"

namespace zq {

class IWebRequestSystem;
class ILocalStorage;

class PlxAuthenticationSystem final : public IAuthenticationSystem,
                                      public std::enable_shared_from_this<PlxAuthenticationSystem> {
 public:
  static constexpr int32_t kRenewSecondsBeforeExpiry = 1000;

  PlxAuthenticationSystem(std::shared_ptr<PlxConfiguration> configuration,
                          std::shared_ptr<IWebRequestSystem> webRequestSystem,
                          std::shared_ptr<ILocalStorage> localStorage);

  const std::string& UserId() const override { return guestId; }
  const std::string& AdvertisementId() const override { return advertisingId; }
  std::shared_ptr<PlxConfiguration> GetPlxConfiguration() const override { return configuration_; }
  void Login(Done onSuccess, Failed onError) override;
  void GetAccessToken(std::function<void(const AccessToken&)> onSuccess, Failed onError) override;
  void UpdateUserData(Done onSuccess, Failed onError) override;

  void Reset();

  // Expired: no token, or now (Unix seconds) later than its end minus 1,000 s.
  static bool IsExpired(const AccessToken& token, int64_t nowSeconds);

 private:
  void Register(const std::string& advertisingIdToUse, Done onSuccess, Failed onError);
  PlxWebRequest WebRequest() const;

  std::shared_ptr<PlxConfiguration> configuration_;
  std::shared_ptr<IWebRequestSystem> webRequestSystem_;
  std::shared_ptr<ILocalStorage> localStorage_;
  std::string guestId;
  std::string advertisingId;
  AccessToken accessToken;
};

}  // namespace zq
