// MatchFunctions: the match functions of the embedded game server.
//
// "DefineMatchOpponents" picks three opponents for the match type (the active line-up must be
// one the player has); "GetMatchOpponents" answers them with the player's own card.
// "StartMatch" hands out a match against one of the opponents offered, with a new match id
// and seed, the chosen line-up made active; it repeats the client's gates (a squad above the
// limit of the player's level: PLAYER_INVENTORY_TOO_SMALL; a tour stage of a tour that is not
// open: INVALID_TOUR_ID, _DIFFICULTY or _STAGE; a league not played now: LEAGUE_NOT_ACTIVE; a
// league line-up outside the league's card range) and spends what the match costs (a tour
// encounter's energy, a league's match cost; NOT_ENOUGH_ENERGY or NOT_ENOUGH_CURRENCY when short)
// in the same write; a start replaces every match still open. "EndMatch" accepts the halves of
// the latest match it handed out and has not ended, when both halves' line-ups are an owned
// formation and owned units, each named once, with no more units brought in than the half-time
// substitutions allow, and no half has more goals than its plays allow; then it records the
// result (statistics, experience, the tour stage won into the tours' state it answers, each level
// gained with the title's level-up rewards kept and answered in levelupRewards). The player's
// first match (shouldPlayFirstMatch) also gives the title's first boxed gacha, without picks,
// held open as the resume reward with shouldPickFirstBoxGacha set (a first box the title holds
// unreadable: INVALID_TITLE_DATA). A refused request changes nothing.
#pragma once

#include <memory>

#include "platform/sdk/backend/local_backend.h"
#include "records/match_records.h"
#include "server/common/server_reply.h"
#include "server/state/game_state_store.h"

namespace zq {

class MatchFunctions {
 public:
  static constexpr int kOpponents = 3;
  static constexpr int kSubstitutions = 3;
  // Experience a match gives, by result (defeat, draw, victory).
  static constexpr int32_t kXpByResult[3] = {10, 20, 40};
  // Credits an exhibition gives, by result (defeat, draw, victory).
  static constexpr int32_t kExhibitionCreditsByResult[3] = {50, 100, 200};

  static void Register(sdk::backend::LocalBackend& backend, std::shared_ptr<GameStateStore> store);

  static ServerReply<Server::ServerResponse> DefineMatchOpponents(
      GameStateStore& store, const sdk::backend::CloudScriptContext& call,
      const Server::DefineMatchOpponentsRequest& request);
  static ServerReply<Server::GetMatchOpponentsResponse> GetMatchOpponents(
      GameStateStore& store, const sdk::backend::CloudScriptContext& call,
      const Server::GetMatchOpponentsRequest& request);
  static ServerReply<Server::StartMatchResponse> StartMatch(
      GameStateStore& store, const sdk::backend::CloudScriptContext& call,
      const Server::StartMatchRequest& request);
  static ServerReply<Server::EndMatchResponse> EndMatch(
      GameStateStore& store, const sdk::backend::CloudScriptContext& call,
      const Server::EndMatchRequest& request);
};

}  // namespace zq
