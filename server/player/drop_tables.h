// DropTables: the title's drop tables ("dropTables" in title.json, by id), in two forms.
//
// A fixed table is a list of currency grants, all given when the table is opened:
//   "welcome_pack": [{"Id": "CR", "Amount": 500}, {"Id": "HC", "Amount": 25}]
// A weighted table is a list of entries drawn from, each with its share of the total weight,
// its class on a prize wheel ("best", "normal" or "worst"; normal when absent) and its reward,
// a currency (type 3) or a unit of a catalog card (type 4):
//   "wheel_free": {"weighted": [
//       {"weight": 60, "tier": "worst", "type": 3, "currency": {"Id": "CR", "Amount": 200}},
//       {"weight": 5, "tier": "best", "type": 4, "unit": {"unitId": "1100", "star": 1, ...}}]}
//
// Every table is checked when it is read: an unknown id is refused with INVALID_REWARD_DROP; a
// table that is not of its form, a grant of a negative amount, a weighted table whose total
// weight is not above zero, a negative weight, or a reward of another kind is refused with
// INVALID_TITLE_DATA. The caller has changed nothing yet when it gets the refusal.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdk/backend/local_backend.h"
#include "records/shared_values.h"
#include "server/player/player_state.h"

namespace zq {

struct DropEntry {
  int32_t weight = 0;
  std::string tier;  // "best", "normal" or "worst"
  Server::ERewardType type{};
  Server::Currency currency;  // type CURRENCY
  Server::Unit unit;          // type UNIT: the card and its progression; no instance id
  ZQ_RECORD(DropEntry, ZQ_FIELD(weight), ZQ_FIELD(tier), ZQ_FIELD(type), ZQ_FIELD(currency),
            ZQ_FIELD(unit))
};

class DropTables {
 public:
  // The currencies the fixed table `itemId` gives.
  static PlayerState::Outcome Grants(const sdk::backend::LocalBackend& backend,
                                     const std::string& itemId,
                                     std::vector<Server::Currency>& grants);
  // The entries of the weighted table `itemId`.
  static PlayerState::Outcome Entries(const sdk::backend::LocalBackend& backend,
                                      const std::string& itemId, std::vector<DropEntry>& entries);
  // The entry a draw `roll` (any value) lands on: roll modulo the total weight, walked through
  // the entries in order. `entries` is a table Entries accepted.
  static const DropEntry& Pick(const std::vector<DropEntry>& entries, uint64_t roll);
  // The entry's reward as the client reads it; a unit gets `instanceId`.
  static Server::RewardInfo ToReward(const DropEntry& entry, const std::string& instanceId);
};

}  // namespace zq
