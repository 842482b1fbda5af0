// NotFitsRequirementsUnit: a card that breaks a league's requirements. It reads as zero
// everywhere (modifiers, stats, power) and ignores stat modifiers; a copy or clone of it is a
// plain Unit whose base stats are 0. It never equals a plain Unit, whatever the instance ids.
#pragma once

#include "match/engine/units/unit.h"

namespace zq {

class NotFitsRequirementsUnit : public Unit {
 public:
  using Unit::Unit;
  explicit NotFitsRequirementsUnit(const Unit& other) : Unit(other) {}

  float GetATKModifier() const override { return 0; }
  float GetDEFModifier() const override { return 0; }
  float GetPASSModifier() const override { return 0; }
  void ApplyStatModifier(const StatModifier&) override {}
  void RemoveStatModifier(const StatModifier&) override {}
  int32_t GetStatBaseValue(EStatType) const override { return 0; }
  int32_t GetStatModValue(EStatType) const override { return 0; }
  int32_t GetAreaStat(EStatType) const override { return 0; }
  float GetTotalPower() const override { return 0; }
  float GetBasePower() const override { return 0; }
};

}  // namespace zq
