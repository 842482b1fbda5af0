// PlayerFunctions: the player-data functions of the embedded game server. "GetInitialData"
// answers the player's whole state from the title's starting state (content/server/title.json,
// "initialData", as the player's state store keeps it) stamped with the backend's clock;
// "SyncCurrencies" answers the balances; "InitializePlayer" acknowledges the player's
// initialisation. A title without a readable starting state is refused with INVALID_TITLE_DATA.
#pragma once

#include <memory>

#include "backend/records/startup_records.h"
#include "platform/sdk/backend/local_backend.h"
#include "server/common/server_reply.h"
#include "server/state/player_state_store.h"

namespace zq {

class PlayerFunctions {
 public:
  static void Register(sdk::backend::LocalBackend& backend,
                       std::shared_ptr<PlayerStateStore> store);

  static ServerReply<Server::GetInitialDataResponse> GetInitialData(
      PlayerStateStore& store, const sdk::backend::CloudScriptContext& call,
      const Server::ServerRequest& request);
  static ServerReply<Server::SyncCurrencyResponse> SyncCurrencies(
      PlayerStateStore& store, const sdk::backend::CloudScriptContext& call,
      const Server::ServerRequest& request);
};

}  // namespace zq
