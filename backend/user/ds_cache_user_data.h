// DS_Cache_UserData: who the player is, for the whole session: filled from the login, the
// initial data (player-initialised record) and the end-of-match reply (rate-the-app flag). One
// instance through UniqueInstanceLocator; a restart clears its listeners and the rate-the-app
// flag.
#pragma once

#include <optional>
#include <string>

#include "backend/user/login_result_mapper.h"
#include "base/event.h"
#include "frame/locator/i_unique_instance.h"
#include "records/shared_values.h"

namespace zq {

class DS_Cache_UserData final : public IUniqueInstance {
 public:
  // Raised with the new name after DisplayName changed.
  base::Event<void(const std::string&)> OnDisplayNameUpdated;

  std::string PlayfabId;
  std::string DisplayName;
  std::string Origination;
  std::string UserName;
  std::string Email;
  bool IsNewUser = false;
  Server::PlayerInitialized PlayerInitialized;
  std::string CountryCode;
  bool ShouldShowRateMyAppPopUp = false;
  std::optional<base::TimePoint> Created;

  // Copies who the player is; the player-initialised record and the flag stay.
  void Setup(const LoginResultMapper& mapper) {
    PlayfabId = mapper.PlayfabId;
    DisplayName = mapper.DisplayName;
    UserName = mapper.UserName;
    Email = mapper.Email;
    Origination = mapper.Origination;
    IsNewUser = mapper.IsNewUser;
    CountryCode = mapper.CountryCode;
    Created = mapper.Created;
  }
  void UpdateDisplayName(const std::string& name) {
    DisplayName = name;
    OnDisplayNameUpdated.Raise(name);
  }
  void SetPlayerInitialized(const Server::PlayerInitialized& record) { PlayerInitialized = record; }
  void UpdateIsInitialized(bool isInitialized) { PlayerInitialized.isInitialized = isInitialized; }

  void Clear() override {
    OnDisplayNameUpdated.Clear();
    ShouldShowRateMyAppPopUp = false;
  }
};

}  // namespace zq
