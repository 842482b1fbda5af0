/*
 * Gives text for stat types, application types and whole modifiers, for logs and diagnostics.
 */
#include "match/engine/units/stat_modifier.h"

#include "match/engine/internal/float_convert.h"

namespace zq {

const char* ToString(EStatType type) {
  switch (type) {
    case EStatType::ATTACK:
      return "ATTACK";
    case EStatType::DEFENSE:
      return "DEFENSE";
    case EStatType::PASS:
      return "PASS";
  }
  // A value outside the enumeration ends here, so the result is never null.
  return "?";
}

const char* ToString(EStatModifierApplicationType type) {
  switch (type) {
    case EStatModifierApplicationType::ADDICTIVE:
      return "ADDICTIVE";
    case EStatModifierApplicationType::MULTIPLICATIVE:
      return "MULTIPLICATIVE";
  }
  return "?";
}

std::string StatModifier::ToString() const {
  // Starting with a std::string makes each + a concatenation, and zq:: reaches the free functions
  // hidden by this member.
  return std::string("[StatModifier] applicationType(") + zq::ToString(applicationYype) +
         ") statType(" + zq::ToString(statType) + ") value(" + internal::FloatToText(value) + ")";
}

}  // namespace zq
