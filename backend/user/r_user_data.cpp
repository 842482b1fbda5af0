/*
 * Answers questions about the player from the shared DS_Cache_UserData, and goes to the backend
 * only to log in or to change the display name. Getters settle their promise before returning it,
 * while the two backend operations settle theirs from callbacks that may run later. Those
 * callbacks carry the generation of the hand-out they were made for and drop their answer once
 * this object no longer serves it. Results are written to the cache before the promise is
 * fulfilled, so handlers already read the new values.
 */
#include "backend/user/r_user_data.h"

#include "backend/transport/send_playfab_request.h"
#include "backend/user/ds_cache_user_data.h"
#include "backend/user/ds_net_user_data.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"

namespace zq {

namespace {
// Looked up on each use, not held as a member: player data must outlast the pooled repository
// object that wrote it.
std::shared_ptr<DS_Cache_UserData> UserDataCache() {
  return UniqueInstanceLocator::GetClass<DS_Cache_UserData>();
}
}  // namespace

Promise<>& R_UserData::LogIn(bool forcedLogin, std::string email, std::string password,
                             std::string displayName) {
  // Attached before any path can settle the promise, so the early return below also sends this
  // object back to the pool.
  loginPromise.Finally(DelayedRecycle);
  auto source = ObjectPool::Get<DS_Net_UserData>();
  // A forced login skips this shortcut and logs in even over an existing session. On the shortcut
  // the source has started no login, so no promise of its own would send it back; it is recycled
  // by hand.
  if (!forcedLogin && source->IsLoggedIn()) {
    source->ForceRecycle();
    loginPromise.Fulfill();
    return loginPromise;
  }
  Promise<LoginResultMapper>& login =
      forcedLogin
          ? source->ForcedLogIn(std::move(email), std::move(password), std::move(displayName))
          : source->LogIn();
  auto self = Self<R_UserData>();
  // Identifies this hand-out. If the object is recycled and handed out again before the answer
  // comes, IsServing is false for the old number, and the late answer cannot settle the next
  // user's promise.
  const uint64_t generation = PoolGeneration();
  login
      .OnSuccess([self, generation](const LoginResultMapper& result) {
        if (!self->IsServing(generation)) return;
        UserDataCache()->Setup(result);
        self->loginPromise.Fulfill();
      })
      .OnFail([self, generation](const ZqError& error) {
        if (self->IsServing(generation)) self->loginPromise.ReportFail(error);
      });
  return loginPromise;
}

// Sends no request: the id is whatever the cache holds at the time of the call, and the promise is
// already fulfilled when returned.
Promise<std::string>& R_UserData::GetPlayFabID() {
  getPlayFabIdPromise.Finally(DelayedRecycle);
  getPlayFabIdPromise.Fulfill(UserDataCache()->PlayfabId);
  return getPlayFabIdPromise;
}

Promise<std::string>& R_UserData::GetDisplayName() {
  getDisplayNamePromise.Finally(DelayedRecycle);
  getDisplayNamePromise.Fulfill(UserDataCache()->DisplayName);
  return getDisplayNamePromise;
}

Promise<Server::PlayerSmallProfile>& R_UserData::GetSmallProfile() {
  getProfilePromise.Finally(DelayedRecycle);
  Server::PlayerSmallProfile profile;
  // Only the name and the player id are filled in here; the cache supplies both.
  profile.name = UserDataCache()->DisplayName;
  profile.playerId = UserDataCache()->PlayfabId;
  getProfilePromise.Fulfill(profile);
  return getProfilePromise;
}

Promise<bool>& R_UserData::GetIsNewUser() {
  getIsNewUserPromise.Finally(DelayedRecycle);
  getIsNewUserPromise.Fulfill(UserDataCache()->IsNewUser);
  return getIsNewUserPromise;
}

Promise<std::string>& R_UserData::UpdateDisplayName(std::string name) {
  updateDisplayNamePromise.Finally(DelayedRecycle);
  auto web = Containers::TryResolve<IWebRequestSystem>();
  auto client = Containers::TryResolve<sdk::backend::IBackendClient>();
  auto self = Self<R_UserData>();
  // Checked before web is dereferenced for the send. The failure goes through the promise, so
  // callers handle it like a backend refusal and the object is still recycled.
  if (!web || !client || !self) {
    updateDisplayNamePromise.ReportFail(
        ZqError(ZqErrorCode::PlayFabAPICallError, "No backend connection"));
    return updateDisplayNamePromise;
  }
  sdk::backend::UpdateUserTitleDisplayNameRequest request;
  request.DisplayName = std::move(name);
  const uint64_t generation = PoolGeneration();
  std::function<void(const sdk::backend::UpdateUserTitleDisplayNameResult&)> onSuccess =
      [self, generation](const sdk::backend::UpdateUserTitleDisplayNameResult& result) {
        if (!self->IsServing(generation)) return;
        // Caches the name from the backend's answer, not the one requested, so cache and caller
        // agree on what was stored.
        UserDataCache()->UpdateDisplayName(result.DisplayName);
        self->updateDisplayNamePromise.Fulfill(result.DisplayName);
      };
  std::function<void(const PlayFabError&)> onError = [self, generation](const PlayFabError& e) {
    if (!self->IsServing(generation)) return;
    const ZqErrorCode code = e.ErrorCode == sdk::backend::ErrorCodes::NameNotAvailable
                                 ? ZqErrorCode::NameNotAvailable
                                 : ZqErrorCode::PlayFabAPICallError;
    self->updateDisplayNamePromise.ReportFail(
        ZqError(code, e.ErrorMessage, Server::EErrorCodes::UNKNOWN));
  };
  SendPlayfabRequest(*web,
                     MakePlayfabRequestData<sdk::backend::UpdateUserTitleDisplayNameResult>(
                         client, &sdk::backend::IBackendClient::UpdateUserTitleDisplayName,
                         std::move(request), "UpdateUserTitleDisplayName"),
                     std::move(onSuccess), std::move(onError));
  return updateDisplayNamePromise;
}

// With no promise to settle, the method has to schedule its own return to the pool; the other
// operations without a promise do the same.
void R_UserData::UpdateIsInitialized(bool isInitialized) {
  UserDataCache()->UpdateIsInitialized(isInitialized);
  DelayedRecycle();
}

void R_UserData::SetShouldShowRateMyAppPopUp(bool show) {
  UserDataCache()->ShouldShowRateMyAppPopUp = show;
  DelayedRecycle();
}

bool R_UserData::GetShouldShowRateMyAppPopUp() {
  // The return can be scheduled before the read because it is delayed and the value lives in the
  // cache, not in this object.
  DelayedRecycle();
  return UserDataCache()->ShouldShowRateMyAppPopUp;
}

Promise<>& R_UserData::SetPlayerInitialized(const Server::PlayerInitialized& playerInitialized) {
  setPlayerInitializedPromise.Finally(DelayedRecycle);
  UserDataCache()->SetPlayerInitialized(playerInitialized);
  setPlayerInitializedPromise.Fulfill();
  return setPlayerInitializedPromise;
}

Server::PlayerInitialized R_UserData::GetPlayerInitialized() {
  DelayedRecycle();
  return UserDataCache()->PlayerInitialized;
}

// The object is reused, so each promise is cleared before the next hand-out. Callers hold
// references to these members and must not use them after the recycle.
void R_UserData::OnRecycled() {
  loginPromise.Reset();
  getDeviceIDPromise.Reset();
  getDisplayNamePromise.Reset();
  getPlayFabIdPromise.Reset();
  getProfilePromise.Reset();
  getIsNewUserPromise.Reset();
  updateDisplayNamePromise.Reset();
  setPlayerInitializedPromise.Reset();
}

}  // namespace zq
