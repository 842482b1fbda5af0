/*
 * Flattens the backend's nested, partly optional answers into one plain record. Each constructor
 * copies what its own answer or arguments carry, then ends in ReadProfile, which adds country and
 * creation time from the separately read profile.
 */
#include "backend/user/login_result_mapper.h"

namespace zq {

namespace {

void ReadProfile(const sdk::backend::GetPlayerProfileResult& profile, LoginResultMapper& out) {
  if (!profile.PlayerProfile) return;
  // Only the first location counts: a list of BR then US gives BR. The check matters because
  // front() on an empty list is undefined; CountryCode then stays empty.
  if (!profile.PlayerProfile->Locations.empty()) {
    out.CountryCode = profile.PlayerProfile->Locations.front().CountryCode;
  }
  out.Created = profile.PlayerProfile->Created;
}

}  // namespace

LoginResultMapper::LoginResultMapper(const sdk::backend::LoginResult& login,
                                     const sdk::backend::GetPlayerProfileResult& profile)
    : PlayfabId(login.PlayFabId), IsNewUser(login.NewlyCreated) {
  // Each optional level is tested before it is dereferenced, outermost first. Without account
  // info, the id and new-user flag are still set.
  if (login.InfoResultPayload && login.InfoResultPayload->AccountInfo) {
    const sdk::backend::UserAccountInfo& account = *login.InfoResultPayload->AccountInfo;
    UserName = account.Username;
    if (account.TitleInfo) {
      DisplayName = account.TitleInfo->DisplayName;
      Origination = account.TitleInfo->Origination;
    }
    if (account.PrivateInfo) Email = account.PrivateInfo->Email;
  }
  ReadProfile(profile, *this);
}

LoginResultMapper::LoginResultMapper(const sdk::backend::RegisterUserResult& registration,
                                     const sdk::backend::GetPlayerProfileResult& profile,
                                     std::string email, std::string displayName)
    : PlayfabId(registration.PlayFabId),
      DisplayName(std::move(displayName)),
      Origination("Unknown"),
      UserName(registration.Username),
      Email(std::move(email)),
      IsNewUser(true) {
  ReadProfile(profile, *this);
}

}  // namespace zq
