// StorePackFunctions: the store packs of the embedded game server, sold for real money through
// the platform store (the receipt check is server/purchases/). A validated purchase of a store
// pack leaves a purchase credit for the pack and, for each drop table of the pack, a table the
// next "ConsumeRewardsOnInventory" opens into the player's held rewards instead of the balances.
//
//   "UpdateStorePack" {Ids}: counts one use of each pack; every id must be a pack the title sells
//       in its real-money store, with a credit of a granted purchase and stock left (unlimited,
//       or fewer uses than its StockCount). All ids are checked before anything changes; a
//       refusal is INVALID_SHOP_PACKAGE. The receipt's check grants a pack only while it is on
//       sale (inside its Schedule, and before the end of its CountdownFromFirstLogin counted from
//       the account's creation), so a credit is one bought on sale, counted even if the window
//       closed since.
//   "ConsumeMultipleResumeRewards" (bare): grants the held rewards to the player's state once
//       and answers them (rewardsInfo); a second call answers an empty list.
//
// What the server keeps of the packs bought is StorePackHoldings' (server/player/).
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/sdk/backend/local_backend.h"
#include "records/shop_records.h"
#include "records/startup_records.h"
#include "server/common/server_reply.h"

namespace zq {

class StorePackFunctions {
 public:
  static void Register(sdk::backend::LocalBackend& backend);

  // "" when one more purchase of store pack `id` may be granted at `nowMillis` to an account
  // created at `createdMillis`: the title's real-money store lists it, on sale now, with stock
  // left once the uses counted and the granted purchases not yet counted (`sections` as
  // StorePackHoldings::Read gives them) are taken off; else why not.
  static std::string CheckStockForPurchase(const sdk::backend::LocalBackend& backend,
                                           const Server::GetInitialDataResponse& state,
                                           const nlohmann::json& sections, const std::string& id,
                                           int64_t nowMillis, int64_t createdMillis);
  // When the player's account was created (milliseconds since 1970), 0 when unknown.
  static int64_t CreatedMillis(sdk::backend::LocalBackend& backend, const std::string& playerId);

  static ServerReply<Server::ServerResponse> UpdateStorePack(
      const sdk::backend::CloudScriptContext& call, const Server::UpdateStorePackRequest& request);
  static ServerReply<Server::ConsumeMultipleResumeRewardsResponse> ConsumeMultipleResumeRewards(
      const sdk::backend::CloudScriptContext& call, const Server::ServerRequest& request);
};

}  // namespace zq
