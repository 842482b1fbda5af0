/*
 * Checks a line-up sent by the client, stores it in the player's state, and sends the stored
 * line-ups back on request. Both server functions first obtain the player's state from the shared
 * store and refuse with the store's own code and reason when there is none. A write passes the
 * general line-up checks, then takes the league path or the ordinary path depending on whether the
 * request names a league. Either path edits the state in place and must save it before answering
 * success.
 */
#include "server/lineup/lineup_functions.h"

#include <set>

#include "server/common/server_function.h"
#include "server/leagues/league_functions.h"

namespace zq {

namespace {
using Server::EErrorCodes;
}  // namespace

std::string LineUpFunctions::CheckUnits(PlayerGameState& state,
                                        const std::vector<std::string>& units) {
  return state.CheckLineUpUnits(units);
}

// Returns the first problem found, or an empty string. Ownership comes first because the catalog
// is looked up by the owned item's itemId, not by the instance id the client sends.
std::string LineUpFunctions::CheckLineUp(PlayerGameState& state, const GameStateStore& store,
                                         const std::string& formationInstanceId,
                                         const std::vector<std::string>& units) {
  const Server::SmallInventoryItem* owned = state.FindFormation(formationInstanceId);
  if (owned == nullptr) return "formation " + formationInstanceId + " is not owned";
  std::shared_ptr<Formation> formation = store.FindFormation(owned->itemId);
  if (!formation) return "formation " + owned->itemId + " is not in the catalog";
  // Empty slots count too: a line-up with three units still needs 24 entries, the other 21 being
  // empty strings. An entry's index is its slot number, which the position check below relies on.
  if (units.size() != kSlots) return "a line-up has 24 slots, not " + std::to_string(units.size());
  if (std::string bad = CheckUnits(state, units); !bad.empty()) return bad;
  for (size_t slot = 0; slot < units.size(); ++slot) {
    if (!units[slot].empty() && !formation->IsValidPosition(static_cast<int>(slot))) {
      return "unit " + units[slot] + " stands on slot " + std::to_string(slot) +
             ", which the formation does not use";
    }
  }
  return "";
}

// Two different cards clash when they share an itemId: if instances a and b both have itemId p7, a
// is inserted and b is refused. Empty slots and ids that FindUnit does not know are skipped, so
// this is no ownership check.
std::string LineUpFunctions::CheckOneCardPerPlayer(PlayerGameState& state,
                                                   const std::vector<std::string>& units) {
  std::set<std::string> players;
  for (const std::string& id : units) {
    if (id.empty()) continue;
    const Server::InventoryUnit* unit = state.FindUnit(id);
    if (unit == nullptr) continue;
    if (!players.insert(unit->itemId).second) {
      return "unit " + id + " is a second card of player " + unit->itemId;
    }
  }
  return "";
}

void LineUpFunctions::Register(sdk::backend::LocalBackend& backend,
                               std::shared_ptr<GameStateStore> store) {
  // Each handler captures the shared pointer by value, which keeps the store alive as long as the
  // handler exists.
  ServerFunction::Register<Server::SetPlayerLineUpRequest, Server::SetPlayerLineUpErrorResponse>(
      backend, "SetPlayerLineUp",
      [store](const sdk::backend::CloudScriptContext& call,
              const Server::SetPlayerLineUpRequest& request) {
        return SetPlayerLineUp(*store, call, request);
      });
  ServerFunction::Register<Server::ServerRequest, Server::PlayerDataLineUpsErrorResponse>(
      backend, "GetPlayerLineUps",
      [store](const sdk::backend::CloudScriptContext& call, const Server::ServerRequest& request) {
        return GetPlayerLineUps(*store, call, request);
      });
}

ServerReply<Server::SetPlayerLineUpErrorResponse> LineUpFunctions::SetPlayerLineUp(
    GameStateStore& store, const sdk::backend::CloudScriptContext& call,
    const Server::SetPlayerLineUpRequest& request) {
  using Reply = ServerReply<Server::SetPlayerLineUpErrorResponse>;
  PlayerState::Outcome refused;
  PlayerGameState* state = store.For(call, refused);
  if (state == nullptr) return Reply::Refuse(refused.code, refused.reason);
  if (std::string bad =
          CheckLineUp(*state, store, request.FormationInstanceId, request.UnitsInstanceId);
      !bad.empty()) {
    return Reply::Refuse(EErrorCodes::INVALID_PLAYER_LINEUP, bad);
  }
  // The checks below read lineUp.Units, so they have to stay ahead of the std::move that empties
  // it into the state.
  Server::LineUp lineUp{request.FormationInstanceId, request.UnitsInstanceId};
  // Outside leagues a player takes one slot at most; a league line-up may field two cards of one
  // player, the league's own rules say which.
  if (request.LeagueId.empty()) {
    if (std::string bad = CheckOneCardPerPlayer(*state, lineUp.Units); !bad.empty()) {
      return Reply::Refuse(EErrorCodes::INVALID_PLAYER_LINEUP, bad);
    }
  }
  if (!request.LeagueId.empty()) {
    // Points into the state's own list, so assigning through it changes the state itself. Should
    // an id occur twice, the last entry is the one written.
    Server::LeagueLineUp* stored = nullptr;
    for (Server::LeagueLineUp& league : state->lineUps.LeagueLineUps) {
      if (league.id == request.LeagueId) stored = &league;
    }
    if (stored == nullptr) {
      return Reply::Refuse(EErrorCodes::INVALID_PLAYER_LINEUPS,
                           "no line-up of league " + request.LeagueId);
    }
    // A league line-up changes only while its league is played, and keeps to its rules.
    EErrorCodes code = EErrorCodes::SUCCESS;
    if (std::string bad =
            LeagueFunctions::CheckPlayable(*state, request.LeagueId, call.nowMillis, code);
        !bad.empty()) {
      return Reply::Refuse(code, bad);
    }
    // Find gives null for a league the player does not have, and its result is dereferenced here,
    // so this must follow CheckPlayable, which passes only an enrolled player.
    if (std::string bad = LeagueFunctions::CheckRequirements(
            *state, store, *LeagueFunctions::Find(*state, request.LeagueId), lineUp.Units);
        !bad.empty()) {
      return Reply::Refuse(EErrorCodes::INVALID_PLAYER_LINEUP, bad);
    }
    stored->lineUp = std::move(lineUp);
    if (refused = store.Save(call, *state); !refused.Ok()) {
      // The state was already edited in place when the save failed. The outcome of this second For
      // is not used, so the client gets the reason the save failed.
      PlayerState::Outcome reread;
      store.For(call, reread);
      return Reply::Refuse(refused.code, refused.reason);
    }
    return Server::SetPlayerLineUpErrorResponse();
  }
  // The player's level unlocks the line-ups; the client adds an unlocked one as a copy of the
  // last and writes it only when it is first changed, so one edited past the stored ones fills
  // those in between the same way.
  const size_t unlocked = store.UnlockedLineUps(state->userProgression.level);
  const size_t count = state->lineUps.LineUps.size();
  // With 3 unlocked, indexes 0 to 2 pass. When nothing is stored only index 0 is accepted, since
  // the filling loop below copies back(), which an empty vector does not have.
  if (request.LineUpIndex < 0 || static_cast<size_t>(request.LineUpIndex) >= unlocked ||
      (count == 0 && request.LineUpIndex != 0)) {
    return Reply::Refuse(EErrorCodes::INVALID_PLAYER_LINEUPS,
                         "line-up " + std::to_string(request.LineUpIndex) + " is not unlocked (" +
                             std::to_string(unlocked) + " unlocked)");
  }
  const auto index = static_cast<size_t>(request.LineUpIndex);
  // With 1 stored and index 3 requested, the loop appends copies at 1 and 2, and the new line-up
  // is then appended at 3. An index already stored skips the loop and is overwritten.
  while (state->lineUps.LineUps.size() < index) {
    state->lineUps.LineUps.push_back(state->lineUps.LineUps.back());
  }
  if (index == state->lineUps.LineUps.size()) {
    state->lineUps.LineUps.push_back(std::move(lineUp));
  } else {
    state->lineUps.LineUps[index] = std::move(lineUp);
  }
  if (refused = store.Save(call, *state); !refused.Ok()) {
    PlayerState::Outcome reread;
    store.For(call, reread);
    return Reply::Refuse(refused.code, refused.reason);
  }
  return Server::SetPlayerLineUpErrorResponse();
}

// Returns just what is stored, ordinary and league line-ups together; unlocked line-ups not yet
// written are not filled in here. The request body is ignored, as the call context alone selects
// the player.
ServerReply<Server::PlayerDataLineUpsErrorResponse> LineUpFunctions::GetPlayerLineUps(
    GameStateStore& store, const sdk::backend::CloudScriptContext& call,
    const Server::ServerRequest&) {
  PlayerState::Outcome refused;
  PlayerGameState* state = store.For(call, refused);
  if (state == nullptr) {
    return ServerReply<Server::PlayerDataLineUpsErrorResponse>::Refuse(refused.code,
                                                                       refused.reason);
  }
  Server::PlayerDataLineUpsErrorResponse reply;
  reply.playerLineUps = state->lineUps;
  return reply;
}

}  // namespace zq
