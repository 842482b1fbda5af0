// AlbumFunctions: the album functions of the embedded game server: "GetUserAlbumData" (the
// player's album: for each season, the cards the player owns of it, with the best metal owned,
// and whether the first-visit explanation is still to be shown) and
// "SetAlbumShowFirstTimePopUpAsDone" (the explanation seen, kept in the player's state).
#pragma once

#include <memory>

#include "platform/sdk/backend/local_backend.h"
#include "records/album_records.h"
#include "server/common/server_reply.h"
#include "server/state/game_state_store.h"

namespace zq {

class AlbumFunctions {
 public:
  static void Register(sdk::backend::LocalBackend& backend, std::shared_ptr<GameStateStore> store);

  static ServerReply<Server::GetUserAlbumDataResponse> GetUserAlbumData(
      GameStateStore& store, const sdk::backend::CloudScriptContext& call,
      const Server::ServerRequest& request);
  static ServerReply<Server::ServerResponse> SetAlbumShowFirstTimePopUpAsDone(
      GameStateStore& store, const sdk::backend::CloudScriptContext& call,
      const Server::ServerRequest& request);
};

}  // namespace zq
