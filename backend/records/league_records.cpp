/*
 * Compares and hashes league states, taking their reward lists by identity rather than by content.
 */
#include "backend/records/league_records.h"

#include <functional>

namespace zq::Server {

namespace {

// Two non-empty lists match only when they are the same object, so a copied state with rewards
// differs from its original.
bool SameRewardArray(const std::vector<RewardInfo>& a, const std::vector<RewardInfo>& b) {
  return &a == &b || (a.empty() && b.empty());
}

}  // namespace

bool LeagueState::operator==(const LeagueState& other) const {
  return id == other.id && fans == other.fans &&
         SameRewardArray(defaultRewards, other.defaultRewards);
}

std::size_t LeagueState::Hash() const {
  const std::size_t idHash = id.empty() ? 0 : std::hash<std::string>{}(id);
  // Equal states must hash alike, hence 0 for empty lists and the address otherwise.
  const std::size_t rewardsHash =
      defaultRewards.empty() ? 0 : std::hash<const void*>{}(&defaultRewards);
  return ((idHash * 397u) ^ static_cast<std::size_t>(static_cast<uint32_t>(fans))) * 397u ^
         rewardsHash;
}

}  // namespace zq::Server
