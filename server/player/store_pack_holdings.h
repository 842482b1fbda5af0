// StorePackHoldings: what the server keeps of the store packs a player bought, beside the
// player's state (server sections of PlayerState, never sent to the client): a credit per granted
// purchase not yet counted by "UpdateStorePack", the instance ids of the drop tables a pack
// brought, and the rewards those tables gave, held until the player collects them with
// "ConsumeMultipleResumeRewards".
//
//   nlohmann::json sections;
//   StorePackHoldings::Read(backend, playerId, sections);      // the three sections, as arrays
//   StorePackHoldings::RecordPurchase(sections, "starter_pack", {tableInstanceId});
//   PlayerState::Save(backend, playerId, state, sections);     // in the state's one write
//
// Held rewards are reported as a pending MULTIPLE_REWARDS reward whose body lists none
// (HeldMarker): the client collects them from the server.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/sdk/backend/local_backend.h"
#include "records/shared_values.h"
#include "server/player/player_state.h"

namespace zq {

class StorePackHoldings {
 public:
  static constexpr const char* kPurchasesSection = "storePackPurchases";
  static constexpr const char* kTablesSection = "storePackTables";
  static constexpr const char* kHeldSection = "storePackRewards";

  // The three sections as stored (each an array, empty when absent).
  static PlayerState::Outcome Read(sdk::backend::LocalBackend& backend, const std::string& playerId,
                                   nlohmann::json& sections);
  // One credit for `packId` and the pack's drop tables.
  static void RecordPurchase(nlohmann::json& sections, const std::string& packId,
                             const std::vector<std::string>& tableInstanceIds);
  // The rewards held for the player.
  static std::vector<Server::RewardInfo> HeldRewards(const nlohmann::json& sections);
  // The pending reward that stands for held rewards.
  static Server::RewardInfo HeldMarker();
};

}  // namespace zq
