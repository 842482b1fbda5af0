// PlayerFunctions: the player-data functions of the embedded game server, over each player's
// stored state (PlayerState: the title's starting state for a new player, the player's own
// after). "GetInitialData" answers the whole state stamped with the backend's clock;
// "SyncCurrencies" answers the balances (both recharge the energy on the backend's clock first,
// EnergyRecharge); "InitializePlayer" marks the player initialised;
// "ConsumeRewardsOnInventory" opens the drop tables in the player's inventory: each gives the
// currencies the title lists for it under "dropTables" (a fixed table, DropTables), the
// drop tables leave the inventory, and the reply's Reward is what they gave (MULTIPLE_REWARDS
// with the CURRENCY rewards, or NONE when there was nothing to open). A title without a readable
// starting state is refused with INVALID_TITLE_DATA, a stored state that cannot be read with
// INVALID_PLAYER_DATA, a drop table the title does not list with INVALID_REWARD_DROP; a refused
// call changes nothing.
#pragma once

#include "platform/sdk/backend/local_backend.h"
#include "records/shop_records.h"
#include "records/startup_records.h"
#include "server/common/server_reply.h"

namespace zq {

class PlayerFunctions {
 public:
  static void Register(sdk::backend::LocalBackend& backend);

  static ServerReply<Server::GetInitialDataResponse> GetInitialData(
      const sdk::backend::CloudScriptContext& call, const Server::ServerRequest& request);
  static ServerReply<Server::SyncCurrencyResponse> SyncCurrencies(
      const sdk::backend::CloudScriptContext& call, const Server::ServerRequest& request);
  static ServerReply<Server::ServerResponse> InitializePlayer(
      const sdk::backend::CloudScriptContext& call, const Server::ServerRequest& request);
  static ServerReply<Server::ConsumeDropTablesResponse> ConsumeRewardsOnInventory(
      const sdk::backend::CloudScriptContext& call, const Server::ServerRequest& request);
};

}  // namespace zq
