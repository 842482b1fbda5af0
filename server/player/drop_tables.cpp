/*
 * Looks up one table by id in the title, parses it into a record and checks it before the caller
 * gets to use it. Grants serves tables given whole and Entries serves tables drawn from; both go
 * through the same lookup and build their title-data refusals the same way. A draw runs Entries
 * first, then Pick with a roll, then ToReward on the entry picked. Pick and ToReward check nothing
 * themselves and rely on what Entries has accepted.
 */
#include "server/player/drop_tables.h"

#include <nlohmann/json.hpp>

#include "server/common/server_function.h"

namespace zq {

namespace {

using Server::EErrorCodes;

struct FixedTable {
  std::vector<Server::Currency> grants;
  ZQ_RECORD(FixedTable, ZQ_FIELD(grants))
};

struct WeightedTable {
  std::vector<DropEntry> weighted;
  ZQ_RECORD(WeightedTable, ZQ_FIELD(weighted))
};

PlayerState::Outcome Find(const sdk::backend::LocalBackend& backend, const std::string& itemId,
                          nlohmann::json& table) {
  const sdk::backend::Json& title = backend.Title();
  const auto tables = title.find("dropTables");
  if (tables == title.end() || !tables->is_object() || !tables->contains(itemId)) {
    return {EErrorCodes::INVALID_REWARD_DROP, "Drop table " + itemId + " is not in the title"};
  }
  table = ServerFunction::ToRecordJson(tables->at(itemId));
  return {};
}

PlayerState::Outcome Bad(const std::string& itemId, const std::string& why) {
  return {EErrorCodes::INVALID_TITLE_DATA, "Title data: dropTables." + itemId + ": " + why};
}

}  // namespace

// `grants` is filled before the amounts are checked, so after a refusal it may hold the rejected
// list; use it only when the outcome is Ok. An empty list is accepted and gives nothing.
PlayerState::Outcome DropTables::Grants(const sdk::backend::LocalBackend& backend,
                                        const std::string& itemId,
                                        std::vector<Server::Currency>& grants) {
  nlohmann::json table;
  if (PlayerState::Outcome found = Find(backend, itemId, table); !found.Ok()) return found;
  FixedTable content;
  // A fixed table is a bare array in the title, so it is wrapped under "grants" to be read as a
  // record.
  if (Server::ParseResult read = Server::FromJson(nlohmann::json{{"grants", table}}, content);
      !read) {
    return Bad(itemId, read.ToString());
  }
  grants = std::move(content.grants);
  for (const Server::Currency& grant : grants) {
    if (grant.Id.empty() || grant.Amount < 0) {
      return Bad(itemId, "gives " + std::to_string(grant.Amount) + " of '" + grant.Id + "'");
    }
  }
  return {};
}

PlayerState::Outcome DropTables::Entries(const sdk::backend::LocalBackend& backend,
                                         const std::string& itemId,
                                         std::vector<DropEntry>& entries) {
  nlohmann::json table;
  if (PlayerState::Outcome found = Find(backend, itemId, table); !found.Ok()) return found;
  // A fixed table asked for as a weighted one is an array and stops here, with a clearer reason
  // than a parse error.
  if (!table.is_object() || !table.contains("weighted")) {
    return Bad(itemId, "not a weighted table");
  }
  WeightedTable content;
  if (Server::ParseResult read = Server::FromJson(table, content); !read) {
    return Bad(itemId, read.ToString());
  }
  // Summed in 64 bits, because several large int32 weights could overflow a 32-bit total.
  int64_t total = 0;
  for (size_t i = 0; i < content.weighted.size(); ++i) {
    const DropEntry& entry = content.weighted[i];
    const std::string at = "weighted[" + std::to_string(i) + "]";
    if (entry.weight < 0) return Bad(itemId, at + " has a negative weight");
    // An absent class stays an empty string in the entry; it is not rewritten to "normal".
    if (entry.tier != "" && entry.tier != "best" && entry.tier != "normal" &&
        entry.tier != "worst") {
      return Bad(itemId, at + " has the unknown class '" + entry.tier + "'");
    }
    if (entry.type == Server::ERewardType::CURRENCY) {
      if (entry.currency.Id.empty() || entry.currency.Amount < 0) {
        return Bad(itemId, at + " gives " + std::to_string(entry.currency.Amount) + " of '" +
                               entry.currency.Id + "'");
      }
    } else if (entry.type == Server::ERewardType::UNIT) {
      if (entry.unit.unitId.empty()) return Bad(itemId, at + " names no card");
    } else {
      return Bad(itemId, at + " is a reward of an unknown kind (" +
                             std::to_string(static_cast<int32_t>(entry.type)) + ")");
    }
    total += entry.weight;
  }
  // Also catches an empty list. Pick takes the roll modulo this total, so zero would divide by
  // zero.
  if (total <= 0) return Bad(itemId, "the total weight is not above zero");
  entries = std::move(content.weighted);
  return {};
}

// With weights 60 and 5, a roll of 127 becomes 127 % 65 = 62; that is not below 60, so 2 is left,
// which is below 5, and the second entry is picked. An entry of weight 0 is never picked by the
// walk.
const DropEntry& DropTables::Pick(const std::vector<DropEntry>& entries, uint64_t roll) {
  uint64_t total = 0;
  for (const DropEntry& entry : entries) total += static_cast<uint64_t>(entry.weight);
  uint64_t at = roll % total;
  for (const DropEntry& entry : entries) {
    if (at < static_cast<uint64_t>(entry.weight)) return entry;
    at -= static_cast<uint64_t>(entry.weight);
  }
  // Not reached for an accepted table, since `at` starts below the sum of the weights.
  return entries.back();
}

Server::RewardInfo DropTables::ToReward(const DropEntry& entry, const std::string& instanceId) {
  Server::RewardInfo reward;
  reward.type = entry.type;
  if (entry.type == Server::ERewardType::CURRENCY) {
    reward.data = Server::ToJsonText(entry.currency);
  } else {
    // Every type but CURRENCY is treated as a unit, which holds because Entries admits only those
    // two. The unit is copied so that the table's entry keeps no instance id.
    Server::Unit unit = entry.unit;
    unit.instanceId = instanceId;
    reward.data = Server::ToJsonText(unit);
  }
  return reward;
}

}  // namespace zq
