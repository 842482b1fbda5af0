// R_UserData: the repository of who the player is, taken from the pool per operation; it goes
// back 0.1 s after the operation's promise settled (or 0.1 s after the call, for the
// operations without a promise).
//
//   ObjectPool::Get<R_UserData>()->LogIn(false, "", "", "")
//       .OnSuccess([] { ... }).OnFail(GeneralUtils::DefaultFatalErrorHandler);
//
// LogIn: a forced login is the developers' e-mail login; otherwise a backend client that is
// already logged in fulfils at once (the cache keeps what it holds) and sends nothing, and
// else the device login runs; its result fills DS_Cache_UserData.
#pragma once

#include <string>

#include "frame/pool/poolable_class.h"
#include "frame/promise/promise.h"
#include "records/shared_values.h"

namespace zq {

class R_UserData final : public PoolableClass {
 public:
  Promise<>& LogIn(bool forcedLogin, std::string email, std::string password,
                   std::string displayName);
  Promise<std::string>& GetPlayFabID();
  Promise<std::string>& GetDisplayName();
  Promise<Server::PlayerSmallProfile>& GetSmallProfile();
  Promise<bool>& GetIsNewUser();
  Promise<std::string>& UpdateDisplayName(std::string name);
  void UpdateIsInitialized(bool isInitialized);
  void SetShouldShowRateMyAppPopUp(bool show);
  bool GetShouldShowRateMyAppPopUp();
  Promise<>& SetPlayerInitialized(const Server::PlayerInitialized& playerInitialized);
  Server::PlayerInitialized GetPlayerInitialized();

 private:
  void OnRecycled() override;

  Promise<> loginPromise;
  Promise<std::string> getDeviceIDPromise;
  Promise<std::string> getDisplayNamePromise;
  Promise<std::string> getPlayFabIdPromise;
  Promise<Server::PlayerSmallProfile> getProfilePromise;
  Promise<bool> getIsNewUserPromise;
  Promise<std::string> updateDisplayNamePromise;
  Promise<> setPlayerInitializedPromise;
};

}  // namespace zq
