#include "server/lineup/lineup_functions.h"

#include <set>

#include "server/common/server_function.h"

namespace zq {

namespace {
using Server::EErrorCodes;
}  // namespace

std::string LineUpFunctions::CheckUnits(PlayerGameState& state,
                                        const std::vector<std::string>& units) {
  if (units.size() > kSlots) return "a line-up has 24 slots, not " + std::to_string(units.size());
  std::set<std::string> seen;
  int count = 0;
  for (const std::string& id : units) {
    if (id.empty()) continue;
    if (state.FindUnit(id) == nullptr) return "unit " + id + " is not owned";
    if (!seen.insert(id).second) return "unit " + id + " is named twice";
    ++count;
  }
  if (count > kMaxUnits) return "too many units: " + std::to_string(count);
  return "";
}

std::string LineUpFunctions::CheckLineUp(PlayerGameState& state, const GameStateStore& store,
                                         const std::string& formationInstanceId,
                                         const std::vector<std::string>& units) {
  const Server::SmallInventoryItem* owned = state.FindFormation(formationInstanceId);
  if (owned == nullptr) return "formation " + formationInstanceId + " is not owned";
  std::shared_ptr<Formation> formation = store.FindFormation(owned->itemId);
  if (!formation) return "formation " + owned->itemId + " is not in the catalog";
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

void LineUpFunctions::Register(sdk::backend::LocalBackend& backend,
                               std::shared_ptr<GameStateStore> store) {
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
  Server::LineUp lineUp{request.FormationInstanceId, request.UnitsInstanceId};
  if (!request.LeagueId.empty()) {
    for (Server::LeagueLineUp& league : state->lineUps.LeagueLineUps) {
      if (league.id == request.LeagueId) {
        league.lineUp = std::move(lineUp);
        if (refused = store.Save(call, *state); !refused.Ok()) {
          return Reply::Refuse(refused.code, refused.reason);
        }
        return Server::SetPlayerLineUpErrorResponse();
      }
    }
    return Reply::Refuse(EErrorCodes::INVALID_PLAYER_LINEUPS,
                         "no line-up of league " + request.LeagueId);
  }
  const auto count = static_cast<int32_t>(state->lineUps.LineUps.size());
  if (request.LineUpIndex < 0 || request.LineUpIndex > count) {
    return Reply::Refuse(
        EErrorCodes::INVALID_PLAYER_LINEUPS,
        "line-up index " + std::to_string(request.LineUpIndex) + " of " + std::to_string(count));
  }
  if (request.LineUpIndex == count) {
    state->lineUps.LineUps.push_back(std::move(lineUp));
  } else {
    state->lineUps.LineUps[static_cast<size_t>(request.LineUpIndex)] = std::move(lineUp);
  }
  if (refused = store.Save(call, *state); !refused.Ok()) {
    return Reply::Refuse(refused.code, refused.reason);
  }
  return Server::SetPlayerLineUpErrorResponse();
}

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
