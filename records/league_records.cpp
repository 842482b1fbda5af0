/*
 * Compares and hashes league states over the same three members, so a member added to equality may
 * join the hash, but never the reverse.
 */
#include "records/league_records.h"

#include <functional>

namespace zq::Server {

namespace {

// Multiplying before each mix makes the hash depend on reward order, as SameRewards does.
std::size_t RewardsHash(const std::vector<RewardInfo>& rewards) {
  std::size_t h = 0;
  for (const RewardInfo& r : rewards) {
    h = (h * 397u) ^ static_cast<std::size_t>(static_cast<uint32_t>(r.type));
    h = (h * 397u) ^ std::hash<std::string>{}(r.data);
  }
  return h;
}

bool SameRewards(const std::vector<RewardInfo>& a, const std::vector<RewardInfo>& b) {
  // Equal sizes keep b[i] in range below.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].type != b[i].type || a[i].data != b[i].data) return false;
  }
  return true;
}

}  // namespace

bool LeagueState::operator==(const LeagueState& other) const {
  return id == other.id && fans == other.fans && SameRewards(defaultRewards, other.defaultRewards);
}

std::size_t LeagueState::Hash() const {
  const std::size_t idHash = id.empty() ? 0 : std::hash<std::string>{}(id);
  // Multiplication binds tighter than ^, so the rewards hash is mixed in last.
  return ((idHash * 397u) ^ static_cast<std::size_t>(static_cast<uint32_t>(fans))) * 397u ^
         RewardsHash(defaultRewards);
}

}  // namespace zq::Server
