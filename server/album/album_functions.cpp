/*
 * Answers the album calls from the player's GameStateStore state. Both handlers first ask the
 * store for the calling player's state and pass its refusal on when there is none. The album
 * itself is not stored: it is worked out from the inventory at each request, while the pop-up flag
 * is read from the state and saved when it changes.
 */
#include "server/album/album_functions.h"

#include <map>
#include <string>

#include "base/ordered_map.h"
#include "server/common/server_function.h"

namespace zq {

// Both lambdas hold their own shared_ptr, so the store lives as long as the registered functions
// do.
void AlbumFunctions::Register(sdk::backend::LocalBackend& backend,
                              std::shared_ptr<GameStateStore> store) {
  ServerFunction::Register<Server::ServerRequest, Server::GetUserAlbumDataResponse>(
      backend, "GetUserAlbumData",
      [store](const sdk::backend::CloudScriptContext& call, const Server::ServerRequest& request) {
        return GetUserAlbumData(*store, call, request);
      });
  ServerFunction::Register<Server::ServerRequest, Server::ServerResponse>(
      backend, "SetAlbumShowFirstTimePopUpAsDone",
      [store](const sdk::backend::CloudScriptContext& call, const Server::ServerRequest& request) {
        return SetAlbumShowFirstTimePopUpAsDone(*store, call, request);
      });
}

ServerReply<Server::GetUserAlbumDataResponse> AlbumFunctions::GetUserAlbumData(
    GameStateStore& store, const sdk::backend::CloudScriptContext& call,
    const Server::ServerRequest&) {
  using Reply = ServerReply<Server::GetUserAlbumDataResponse>;
  PlayerState::Outcome refused;
  PlayerGameState* state = store.For(call, refused);
  if (state == nullptr) return Reply::Refuse(refused.code, refused.reason);
  // Season id -> card id -> best metal owned, in the order first owned.
  base::OrderedMap<std::string, base::OrderedMap<std::string, Server::EMetalType>> seasons;
  // Copies of one card fold into a single entry with the highest metal by enum value: copies
  // valued 1, 3, 2 end as 3. Units whose item id has no card in the store are left out.
  for (const Server::InventoryUnit& unit : state->inventory.units) {
    const UnitBase* card = store.FindUnitBase(unit.itemId);
    if (card == nullptr) continue;
    // Indexing creates the season at its first owned card, so a season without owned cards does
    // not appear in the reply.
    auto& cards = seasons[card->year];
    auto found = cards.find(unit.itemId);
    if (found == cards.end()) {
      cards[unit.itemId] = unit.customData.metal;
    } else if (static_cast<int32_t>(unit.customData.metal) > static_cast<int32_t>(found->second)) {
      found->second = unit.customData.metal;
    }
  }
  Server::GetUserAlbumDataResponse reply;
  reply.albumData.shouldShowFistTimePopUp = state->albumData.shouldShowFistTimePopUp;
  for (const auto& [seasonId, cards] : seasons) {
    Server::SeasonData season;
    season.id = seasonId;
    for (const auto& [cardId, metal] : cards) season.units.push_back({cardId, metal});
    reply.albumData.seasonData.push_back(std::move(season));
  }
  return reply;
}

ServerReply<Server::ServerResponse> AlbumFunctions::SetAlbumShowFirstTimePopUpAsDone(
    GameStateStore& store, const sdk::backend::CloudScriptContext& call,
    const Server::ServerRequest&) {
  using Reply = ServerReply<Server::ServerResponse>;
  PlayerState::Outcome refused;
  PlayerGameState* state = store.For(call, refused);
  if (state == nullptr) return Reply::Refuse(refused.code, refused.reason);
  // Repeating the call succeeds without another save.
  if (!state->albumData.shouldShowFistTimePopUp) return Server::ServerResponse();
  state->albumData.shouldShowFistTimePopUp = false;
  // The flag was changed through the store's own pointer, so a failed save has to put it back;
  // otherwise later calls could see the pop-up as done though that was never saved.
  if (refused = store.Save(call, *state); !refused.Ok()) {
    state->albumData.shouldShowFistTimePopUp = true;
    return Reply::Refuse(refused.code, refused.reason);
  }
  return Server::ServerResponse();
}

}  // namespace zq
