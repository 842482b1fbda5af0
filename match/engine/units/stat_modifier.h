// StatModifier: one bonus on a unit's or a zone's stat, and the enumerations of stats.
//
// An ADDICTIVE modifier adds its value to the stat's base; a MULTIPLICATIVE one is a percentage
// (100 doubles, -90 keeps a tenth). Modifiers compare by value on all three fields, which is how a
// FloatStat finds the one to remove.
#pragma once

#include <cstdint>
#include <string>

namespace zq {

enum class EStatType : int32_t { ATTACK = 0, DEFENSE = 1, PASS = 2 };
enum class EStatModifierApplicationType : int32_t { ADDICTIVE = 0, MULTIPLICATIVE = 1 };

const char* ToString(EStatType type);
const char* ToString(EStatModifierApplicationType type);

struct StatModifier {
  EStatModifierApplicationType applicationYype = EStatModifierApplicationType::ADDICTIVE;
  EStatType statType = EStatType::ATTACK;
  float value = 0;

  StatModifier() = default;
  StatModifier(EStatModifierApplicationType applicationType, EStatType stat, float v)
      : applicationYype(applicationType), statType(stat), value(v) {}

  bool operator==(const StatModifier& other) const = default;

  // "[StatModifier] applicationType(...) statType(...) value(...)".
  std::string ToString() const;
};

}  // namespace zq
