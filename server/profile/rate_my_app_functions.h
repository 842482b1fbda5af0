// RateMyAppFunctions: the rate-the-app request of the embedded game server.
//
// - "UserRatedTheApp" (no fields): the player said they rated the game; kept in the server
//   section "rateMyApp" ({"rated": true}), which the client never reads.
// - ShouldAsk: whether an end-match reply asks the player to rate the game. The title's rule
//   ("rateMyApp": {"askAfterMatches": [51, 60, ...]}, content/server/title.json) lists the match
//   counts after which it asks; a player who rated is never asked again. A title without the
//   rule, or with a rule that does not read, never asks.
#pragma once

#include <cstdint>

#include "platform/sdk/backend/local_backend.h"
#include "records/server_base.h"
#include "server/common/server_reply.h"

namespace zq {

class RateMyAppFunctions {
 public:
  static constexpr const char* kSection = "rateMyApp";

  static void Register(sdk::backend::LocalBackend& backend);

  static ServerReply<Server::ServerResponse> UserRatedTheApp(
      const sdk::backend::CloudScriptContext& call, const Server::ServerRequest& request);
  // `matchesPlayed` counts the match being ended.
  static bool ShouldAsk(const sdk::backend::CloudScriptContext& call, int32_t matchesPlayed);
};

}  // namespace zq
