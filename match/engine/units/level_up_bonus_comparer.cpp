/*
 * Grades how closely two units match, testing from the closest relation to the loosest and
 * returning at the first hit.
 */
#include "match/engine/units/level_up_bonus_comparer.h"

#include "match/engine/units/unit.h"

namespace zq {

LevelUpBonus LevelUpBonusComparer::Compare(const Unit* first, const Unit* second) const {
  if (second == nullptr || first == nullptr) return LevelUpBonus::NONE;
  // Comes first because a card compared with itself also shares its id and would earn XP_4.
  if (first->instanceId == second->instanceId) return LevelUpBonus::NONE;
  if (first->id == second->id) return LevelUpBonus::XP_4;
  if (first->unitType == second->unitType) return LevelUpBonus::XP_2;
  return LevelUpBonus::NONE;
}

}  // namespace zq
