/*
 * Finds the strongest unit in one pass.
 */
#include "match/engine/units/units_utils.h"

namespace zq {

std::shared_ptr<Unit> UnitsUtils::GetBestUnit(const std::vector<std::shared_ptr<Unit>>& units) {
  std::shared_ptr<Unit> best;
  float bestPower = 0;
  for (const auto& u : units) {
    if (u == nullptr) continue;
    float p = u->GetBasePower();
    // The null test lets the first unit in even when its power is 0 or less.
    if (best == nullptr || p > bestPower) {
      best = u;
      bestPower = p;
    }
  }
  return best;
}

}  // namespace zq
