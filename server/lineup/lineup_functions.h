// LineUpFunctions: the line-up functions of the embedded game server. "SetPlayerLineUp" stores
// one normal line-up at an index the player's level unlocked (those between the stored ones and
// it are filled with copies of the last, as the client shows them until changed; a locked index
// is INVALID_PLAYER_LINEUPS) or the line-up of a league the player has one for, while that league
// is played and within its card range; "GetPlayerLineUps" answers every stored line-up.
// A line-up is accepted only when its formation is owned, every unit is owned and named once,
// each stands on a slot its formation uses, no more than eleven stand and (outside leagues) no
// player has two cards in it: anything else is
// refused with INVALID_PLAYER_LINEUP and nothing is stored.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/backend/local_backend.h"
#include "records/match_records.h"
#include "records/startup_records.h"
#include "server/common/server_reply.h"
#include "server/state/game_state_store.h"

namespace zq {

class LineUpFunctions {
 public:
  static constexpr size_t kSlots = PlayerGameState::kLineUpSlots;
  static constexpr int kMaxUnits = PlayerGameState::kLineUpMaxUnits;

  static void Register(sdk::backend::LocalBackend& backend, std::shared_ptr<GameStateStore> store);

  // "" when the line-up holds up, else why not: an owned formation, 24 slots, each unit on a
  // slot the formation uses. Empty ids are empty slots.
  static std::string CheckLineUp(PlayerGameState& state, const GameStateStore& store,
                                 const std::string& formationInstanceId,
                                 const std::vector<std::string>& units);
  // "" when the slots name owned units, each once, no more than eleven, else why not.
  static std::string CheckUnits(PlayerGameState& state, const std::vector<std::string>& units);
  // "" when no two of the slots hold cards of one player (one catalog id), else which.
  static std::string CheckOneCardPerPlayer(PlayerGameState& state,
                                           const std::vector<std::string>& units);

  static ServerReply<Server::SetPlayerLineUpErrorResponse> SetPlayerLineUp(
      GameStateStore& store, const sdk::backend::CloudScriptContext& call,
      const Server::SetPlayerLineUpRequest& request);
  static ServerReply<Server::PlayerDataLineUpsErrorResponse> GetPlayerLineUps(
      GameStateStore& store, const sdk::backend::CloudScriptContext& call,
      const Server::ServerRequest& request);
};

}  // namespace zq
