// ClaimsFunctions: the claim functions of the embedded game server. "ClaimsCompleted" takes the
// claims the player has seen out of the player's pending claims; "ClaimGroupCompleted" takes out
// every pending claim of one group. Both change the player's stored state (PlayerState). A claim
// without an id or group, a group that is not one of the game's six, or an empty list is refused
// with INVALID_INPUT and changes nothing. A claim that is not pending is passed over: the client
// also shows badges of its own making (a timed gacha that became ready), and seeing one of those is
// no fault.
#pragma once

#include "platform/sdk/backend/local_backend.h"
#include "records/tutorial_records.h"
#include "server/common/server_reply.h"

namespace zq {

class ClaimsFunctions {
 public:
  static void Register(sdk::backend::LocalBackend& backend);

  static ServerReply<Server::ClaimsCompletedResponse> ClaimsCompleted(
      const sdk::backend::CloudScriptContext& call, const Server::ClaimsCompletedRequest& request);
  static ServerReply<Server::ClaimGroupCompletedResponse> ClaimGroupCompleted(
      const sdk::backend::CloudScriptContext& call,
      const Server::ClaimGroupCompletedRequest& request);

  // Whether `group` is one of the game's claim groups.
  static bool IsKnownGroup(const Server::ClaimGroups::GroupName& group);
};

}  // namespace zq
