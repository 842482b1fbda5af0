// LeagueEntity: one league's configuration from the server paired with the player's state in it.
//
// Line-ups carry one to check that their units fit the league (synergies need every unit to fit);
// the league use cases read and update it, and the match, line-up and home screens read its
// requirements, prices, milestones and times. The leagues repository holds one entity per league
// and line-ups and screens share it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "match/engine/units/unit_enums.h"

namespace zq {

class Unit;

class LeagueEntity {
 public:
  // One bound of a league's unit range.
  struct UnitBound {
    int32_t star = 1;
    Rarity metal = Rarity::BRONZE;
  };

  LeagueEntity(UnitBound minUnit, UnitBound maxUnit) : minUnit_(minUnit), maxUnit_(maxUnit) {}
  virtual ~LeagueEntity() = default;

  const UnitBound& MinUnit() const { return minUnit_; }
  const UnitBound& MaxUnit() const { return maxUnit_; }

  // Every non-empty entry fits the league's requirements; an empty list fits.
  bool LineUpUnitsFitsRequirements(const std::vector<std::shared_ptr<Unit>>& units) const;
  // The unit's (metal, star) lies between the minimum and the maximum requirement, metal first.
  bool UnitFitsRequirements(const Unit& unit) const;

 private:
  UnitBound minUnit_;
  UnitBound maxUnit_;
};

}  // namespace zq
