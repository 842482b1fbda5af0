/*
 * Writes progression and claims as text and computes the hash that ClaimHash returns.
 */
#include "records/shared_values.h"

#include <functional>

namespace zq::Server {

std::string UserProgression::ToString() const {
  return "Level: " + std::to_string(level) + ", CurrentXp: " + std::to_string(currentXP) +
         ", MaxXp: " + std::to_string(maxXP) +
         ", CurrencyRewardMultiplier: " + internal::FormatFloat(currencyRewardMultiplier);
}

// Leaves out dynamicClaimsToShow because operator== ignores it, and equal claims must hash alike.
std::size_t Claim::Hash() const {
  const std::size_t idHash = id.empty() ? 0 : std::hash<std::string>{}(id);
  const std::size_t groupHash =
      groupName.Value.empty() ? 0 : std::hash<std::string>{}(groupName.Value);
  // Multiplying one side makes order count: hashes 2 and 5 give 794 ^ 5 = 799, swapped 1985 ^ 2 =
  // 1987.
  return (idHash * 397u) ^ groupHash;
}

std::string Claim::ToString() const {
  std::string text = "Id: " + id + ", GroupName: " + groupName.Value + ", DynamicClaimsToShow: ";
  internal::WriteText(text, dynamicClaimsToShow);
  return text;
}

}  // namespace zq::Server
