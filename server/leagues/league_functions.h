// LeagueFunctions: the league functions of the embedded game server: "LeagueEnroll" (the entry
// fee charged, the league line-up registered), "LeagueReRollOpponents" (new opponents for the
// re-roll price), "FinishLeague" (a finished league's rewards granted and the league left) and
// "GetLeagueRewards" (the leaderboard around the player). The leagues and the player's state in
// each are kept in the player's stored state, starting from the title's leagues.
//
// A league the player may no longer play (before its start or after its end) is answered with a
// reply carrying LEAGUE_NOT_ACTIVE and the current leagues, as the client expects; a league whose
// configuration does not hold up (its end before its start, a negative price) is refused with
// INVALID_TITLE_DATA, and a balance that does not cover a price with NOT_ENOUGH_CURRENCY. Every
// refusal leaves the player's state as it was.
//
// The league part of the match functions (opponents, the league update at the end of a league
// match) is here too, for the match functions to call.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/backend/local_backend.h"
#include "records/league_records.h"
#include "records/match_records.h"
#include "server/common/server_reply.h"
#include "server/state/game_state_store.h"

namespace zq {

class LeagueFunctions {
 public:
  // Fans won by a league match: victory, draw, defeat (before the streak's multiplier).
  static constexpr int32_t kFansByResult[3] = {0, 30, 100};
  // The first re-roll's price; every re-roll doubles it.
  static constexpr int32_t kReRollBasePrice = 10;

  static void Register(sdk::backend::LocalBackend& backend, std::shared_ptr<GameStateStore> store);

  static ServerReply<Server::LeagueEnrollResponse> LeagueEnroll(
      GameStateStore& store, const sdk::backend::CloudScriptContext& call,
      const Server::LeagueEnrollRequest& request);
  static ServerReply<Server::LeagueReRollOpponentsResponse> LeagueReRollOpponents(
      GameStateStore& store, const sdk::backend::CloudScriptContext& call,
      const Server::LeagueReRollOpponentsRequest& request);
  static ServerReply<Server::FinishLeagueResponse> FinishLeague(
      GameStateStore& store, const sdk::backend::CloudScriptContext& call,
      const Server::LeagueEnrollRequest& request);
  static ServerReply<Server::GetLeagueRewardsResponse> GetLeagueRewards(
      GameStateStore& store, const sdk::backend::CloudScriptContext& call,
      const Server::LeagueEnrollRequest& request);

  // The player's league of that id, or null.
  static Server::LeagueData* Find(PlayerGameState& state, const std::string& leagueId);
  // "" when the configuration holds up, else why not.
  static std::string CheckConfiguration(const Server::LeagueConfigurationData& configuration);
  // Whether the league is played at `nowMillis`: started and not ended.
  static bool IsActive(const Server::LeagueConfigurationData& configuration, int64_t nowMillis);
  // "" when a league match may be played in `leagueId` now: the player is enrolled in an active
  // league whose configuration holds up; else why not, with the code.
  static std::string CheckPlayable(PlayerGameState& state, const std::string& leagueId,
                                   int64_t nowMillis, Server::EErrorCodes& code);
  // The end of a league match: fans, streak and milestone counted into the player's league, the
  // FANS reward added to `reply.rewards`, the milestone's currencies and cards granted and the
  // league's extra result written into `reply.matchExtraResult`. "" on success, else why not
  // (the caller keeps the state as it was).
  static std::string EndLeagueMatch(PlayerGameState& state, sdk::backend::LocalBackend& backend,
                                    const std::string& leagueId, Server::EMatchResult result,
                                    int64_t nowMillis, Server::EndMatchResponse& reply);
  // "" when every unit of `units` is owned and within the league's lowest and highest card, else
  // why not.
  static std::string CheckRequirements(PlayerGameState& state, const GameStateStore& store,
                                       const Server::LeagueData& league,
                                       const std::vector<std::string>& units);
  // Adds a currency reward to the balances; "" or why not (a negative amount, an overflow).
  static std::string Grant(PlayerGameState& state, const Server::Currency& currency,
                           int64_t nowMillis);
};

}  // namespace zq
