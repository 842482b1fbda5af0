/*
 * Removes claims from the player's pending list. Each handler checks the request first, then loads
 * a local copy of the state, changes its pending claims and saves it. ClaimsCompleted works claim
 * by claim and is all or nothing, while ClaimGroupCompleted drops whatever the group holds.
 * Refusals before the save leave the copy unsaved.
 */
#include "server/claims/claims_functions.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "server/common/server_function.h"
#include "server/player/player_state.h"

namespace zq {

namespace {
using Server::EErrorCodes;
// The match is exact and case-sensitive; a new group must be added here, and the array size
// raised, before claims of it are accepted.
constexpr std::array<std::string_view, 6> kGroups = {"Gacha", "Tour",          "AvailableSlot",
                                                     "Unit",  "GameplaySpeed", "Formation"};
}  // namespace

bool ClaimsFunctions::IsKnownGroup(const Server::ClaimGroups::GroupName& group) {
  return std::find(kGroups.begin(), kGroups.end(), group.Value) != kGroups.end();
}

void ClaimsFunctions::Register(sdk::backend::LocalBackend& backend) {
  ServerFunction::Register<Server::ClaimsCompletedRequest, Server::ClaimsCompletedResponse>(
      backend, "ClaimsCompleted", &ClaimsFunctions::ClaimsCompleted);
  ServerFunction::Register<Server::ClaimGroupCompletedRequest, Server::ClaimGroupCompletedResponse>(
      backend, "ClaimGroupCompleted", &ClaimsFunctions::ClaimGroupCompleted);
}

namespace {
// Whether `claim` is the "Gacha" claim of a timed or daily gacha whose timer has run out.
bool IsFreeGachaReady(const Server::GetInitialDataResponse& state, const Server::Claim& claim,
                      int64_t nowMillis) {
  // The first timer with the claim's id decides, and a claim without a timer is not ready.
  // startTime is in milliseconds and secondsToWait in seconds: a start of 1000000 and a wait of 60
  // are ready from 1060000 on, that moment included. The int64_t factor keeps long waits from
  // overflowing 32 bits.
  if (claim.groupName.Value != "Gacha") return false;
  for (const Server::TimedReward& timer : state.timedRewards) {
    if (timer.id != claim.id) continue;
    return nowMillis >= timer.startTime + int64_t{timer.secondsToWait} * 1000;
  }
  return false;
}
}  // namespace

ServerReply<Server::ClaimsCompletedResponse> ClaimsFunctions::ClaimsCompleted(
    const sdk::backend::CloudScriptContext& call, const Server::ClaimsCompletedRequest& request) {
  using Reply = ServerReply<Server::ClaimsCompletedResponse>;
  if (request.claimsCompleted.empty()) {
    return Reply::Refuse(EErrorCodes::INVALID_INPUT, "claimsCompleted is empty");
  }
  // The shape of the whole list is checked before the state is loaded, so a malformed claim costs
  // no store access.
  for (const Server::Claim& claim : request.claimsCompleted) {
    if (claim.id.empty() || !IsKnownGroup(claim.groupName)) {
      return Reply::Refuse(EErrorCodes::INVALID_INPUT, "not a claim: " + claim.ToString());
    }
  }
  Server::GetInitialDataResponse state;
  if (PlayerState::Outcome loaded = PlayerState::Load(call.backend, call.playFabId, state);
      !loaded.Ok()) {
    return Reply::Refuse(loaded.code, loaded.reason);
  }
  std::vector<Server::Claim>& pending = state.pendingClaims.claims;
  // Only a pending claim completes: one the server keeps, or the "Gacha" claim of a free
  // gacha whose timer has run out (the client raises that one itself when its countdown ends).
  // One claim that is neither refuses the whole request and changes nothing.
  for (const Server::Claim& claim : request.claimsCompleted) {
    if (std::find(pending.begin(), pending.end(), claim) != pending.end()) continue;
    if (IsFreeGachaReady(state, claim, call.nowMillis)) continue;
    return Reply::Refuse(EErrorCodes::INVALID_INPUT, "not a pending claim: " + claim.ToString());
  }
  // Erasing starts only after the last check, against a list the checks left untouched. A claim
  // named twice in one request therefore passes both times, and its second erase finds nothing. A
  // ready gacha claim that was not pending also erases nothing, and the request still succeeds.
  for (const Server::Claim& claim : request.claimsCompleted) {
    std::erase(pending, claim);
  }
  if (PlayerState::Outcome saved = PlayerState::Save(call.backend, call.playFabId, state);
      !saved.Ok()) {
    return Reply::Refuse(saved.code, saved.reason);
  }
  return Server::ClaimsCompletedResponse();
}

ServerReply<Server::ClaimGroupCompletedResponse> ClaimsFunctions::ClaimGroupCompleted(
    const sdk::backend::CloudScriptContext& call,
    const Server::ClaimGroupCompletedRequest& request) {
  using Reply = ServerReply<Server::ClaimGroupCompletedResponse>;
  if (!IsKnownGroup(request.claimGroup.groupName)) {
    return Reply::Refuse(EErrorCodes::INVALID_INPUT,
                         "not a claim group: " + request.claimGroup.groupName.Value);
  }
  Server::GetInitialDataResponse state;
  if (PlayerState::Outcome loaded = PlayerState::Load(call.backend, call.playFabId, state);
      !loaded.Ok()) {
    return Reply::Refuse(loaded.code, loaded.reason);
  }
  // A group with nothing pending is no error: the state is saved unchanged and the call succeeds.
  std::erase_if(state.pendingClaims.claims, [&](const Server::Claim& claim) {
    return claim.groupName == request.claimGroup.groupName;
  });
  if (PlayerState::Outcome saved = PlayerState::Save(call.backend, call.playFabId, state);
      !saved.Ok()) {
    return Reply::Refuse(saved.code, saved.reason);
  }
  return Server::ClaimGroupCompletedResponse();
}

}  // namespace zq
