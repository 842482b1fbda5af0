// ZoneValues: the attack, defense and pass of one row or field area of a line-up, each a
// FloatStat with base 0 and the range given at construction. Synergy rules add modifiers to them.
#pragma once

#include <string>

#include "match/engine/units/float_stat.h"

namespace zq {

struct ZoneValues {
  FloatStat attack;
  FloatStat defense;
  FloatStat pass;

  ZoneValues() : ZoneValues(0, 0) {}
  ZoneValues(float minValue, float maxValue)
      : attack(EStatType::ATTACK, 0, minValue, maxValue),
        defense(EStatType::DEFENSE, 0, minValue, maxValue),
        pass(EStatType::PASS, 0, minValue, maxValue) {}

  // The stat of that type; nullptr for a value that is not one of the three.
  FloatStat* Get(EStatType type);
  const FloatStat* Get(EStatType type) const;
  // On the stat of m.statType; other stat types are ignored.
  void ApplyModifier(const StatModifier& m);
  void RemoveModifier(const StatModifier& m);
  // Clears the modifiers of that one stat.
  void RemoveAllModifiers(EStatType statType);
  // "Attack(a) Defense(d) Pass(p)" with the three totals.
  std::string ToString() const;
};

}  // namespace zq
