#include "server/claims/claims_functions.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "server/common/server_function.h"

namespace zq {

namespace {
using Server::EErrorCodes;
constexpr std::array<std::string_view, 6> kGroups = {"Gacha", "Tour",          "AvailableSlot",
                                                     "Unit",  "GameplaySpeed", "Formation"};
}  // namespace

bool ClaimsFunctions::IsKnownGroup(const Server::ClaimGroups::GroupName& group) {
  return std::find(kGroups.begin(), kGroups.end(), group.Value) != kGroups.end();
}

void ClaimsFunctions::Register(sdk::backend::LocalBackend& backend,
                               std::shared_ptr<PlayerStateStore> store) {
  ServerFunction::Register<Server::ClaimsCompletedRequest, Server::ClaimsCompletedResponse>(
      backend, "ClaimsCompleted",
      [store](const sdk::backend::CloudScriptContext& call,
              const Server::ClaimsCompletedRequest& request) {
        return ClaimsCompleted(*store, call, request);
      });
  ServerFunction::Register<Server::ClaimGroupCompletedRequest, Server::ClaimGroupCompletedResponse>(
      backend, "ClaimGroupCompleted",
      [store](const sdk::backend::CloudScriptContext& call,
              const Server::ClaimGroupCompletedRequest& request) {
        return ClaimGroupCompleted(*store, call, request);
      });
}

ServerReply<Server::ClaimsCompletedResponse> ClaimsFunctions::ClaimsCompleted(
    PlayerStateStore& store, const sdk::backend::CloudScriptContext& call,
    const Server::ClaimsCompletedRequest& request) {
  using Reply = ServerReply<Server::ClaimsCompletedResponse>;
  if (request.claimsCompleted.empty()) {
    return Reply::Refuse(EErrorCodes::INVALID_INPUT, "claimsCompleted is empty");
  }
  for (const Server::Claim& claim : request.claimsCompleted) {
    if (claim.id.empty() || !IsKnownGroup(claim.groupName)) {
      return Reply::Refuse(EErrorCodes::INVALID_INPUT, "not a claim: " + claim.ToString());
    }
  }
  std::string refused;
  Server::GetInitialDataResponse* state = store.StateOf(call, refused);
  if (!state) return Reply::Refuse(EErrorCodes::INVALID_TITLE_DATA, refused);
  std::vector<Server::Claim>& pending = state->pendingClaims.claims;
  for (const Server::Claim& claim : request.claimsCompleted) {
    std::erase(pending, claim);
  }
  return Server::ClaimsCompletedResponse();
}

ServerReply<Server::ClaimGroupCompletedResponse> ClaimsFunctions::ClaimGroupCompleted(
    PlayerStateStore& store, const sdk::backend::CloudScriptContext& call,
    const Server::ClaimGroupCompletedRequest& request) {
  using Reply = ServerReply<Server::ClaimGroupCompletedResponse>;
  if (!IsKnownGroup(request.claimGroup.groupName)) {
    return Reply::Refuse(EErrorCodes::INVALID_INPUT,
                         "not a claim group: " + request.claimGroup.groupName.Value);
  }
  std::string refused;
  Server::GetInitialDataResponse* state = store.StateOf(call, refused);
  if (!state) return Reply::Refuse(EErrorCodes::INVALID_TITLE_DATA, refused);
  std::erase_if(state->pendingClaims.claims, [&](const Server::Claim& claim) {
    return claim.groupName == request.claimGroup.groupName;
  });
  return Server::ClaimGroupCompletedResponse();
}

}  // namespace zq
