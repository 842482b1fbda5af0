// StorePackFunctions: the store packs of the embedded game server, sold for real money through
// the platform store (the receipt check is server/purchases/). A validated purchase of a store
// pack leaves a purchase credit for the pack and, for each drop table of the pack, a table the
// next "ConsumeRewardsOnInventory" opens into the player's held rewards instead of the balances.
//
//   "UpdateStorePack" {Ids}: counts one use of each pack; every id must be a pack the title sells
//       in its real-money store, with a credit of a granted purchase and stock left (unlimited,
//       or fewer uses than its StockCount). All ids are checked before anything changes; a
//       refusal is INVALID_SHOP_PACKAGE.
//   "ConsumeMultipleResumeRewards" (bare): grants the held rewards to the player's state once
//       and answers them (rewardsInfo); a second call answers an empty list.
//
// GetInitialData reports held rewards as a pending MULTIPLE_REWARDS reward whose body lists no
// rewards (the client collects them with ConsumeMultipleResumeRewards), when no other reward
// is pending.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/records/shop_records.h"
#include "backend/records/startup_records.h"
#include "platform/sdk/backend/local_backend.h"
#include "server/common/server_reply.h"
#include "server/player/player_state.h"

namespace zq {

class StorePackFunctions {
 public:
  // Server sections of the player's stored state.
  static constexpr const char* kPurchasesSection = "storePackPurchases";
  static constexpr const char* kTablesSection = "storePackTables";
  static constexpr const char* kHeldSection = "storePackRewards";

  static void Register(sdk::backend::LocalBackend& backend);

  static ServerReply<Server::ServerResponse> UpdateStorePack(
      const sdk::backend::CloudScriptContext& call, const Server::UpdateStorePackRequest& request);
  static ServerReply<Server::ConsumeMultipleResumeRewardsResponse> ConsumeMultipleResumeRewards(
      const sdk::backend::CloudScriptContext& call, const Server::ServerRequest& request);

  // The server sections a granted store-pack purchase adds to (`sections`, an object of
  // section name -> value read with ReadSections): one credit for `packId` and the instance ids
  // of the pack's drop tables.
  static void RecordPurchase(nlohmann::json& sections, const std::string& packId,
                             const std::vector<std::string>& tableInstanceIds);
  // The three store-pack sections as stored (each an array).
  static PlayerState::Outcome ReadSections(sdk::backend::LocalBackend& backend,
                                           const std::string& playerId, nlohmann::json& sections);
  // The rewards held for the player (not yet collected).
  static std::vector<Server::RewardInfo> HeldRewards(const nlohmann::json& sections);
  // The pending reward GetInitialData reports for held rewards.
  static Server::RewardInfo HeldMarker();
};

}  // namespace zq
