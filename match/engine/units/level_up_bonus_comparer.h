// LevelUpBonusComparer: the bonus a sacrificed card gives to the card being levelled up.
#pragma once

#include "match/engine/units/unit_enums.h"

namespace zq {

class Unit;

class ILevelUpBonusComparer {
 public:
  virtual ~ILevelUpBonusComparer() = default;
  virtual LevelUpBonus Compare(const Unit* first, const Unit* second) const = 0;
};

class LevelUpBonusComparer : public ILevelUpBonusComparer {
 public:
  // NONE when second is null or both are the same copy (instance id); XP_4 for the same card
  // (catalog id); XP_2 for the same role; else NONE.
  LevelUpBonus Compare(const Unit* first, const Unit* second) const override;
};

}  // namespace zq
