/*
 * Names card roles and rarities for text output; the switches have no default, so a number outside
 * the enumeration, which a cast can produce, leaves them and yields "?".
 */
#include "match/engine/balancing/unit_enums.h"

namespace zq {

const char* ToString(EUnitType type) {
  switch (type) {
    case EUnitType::GOALKEEPER:
      return "GOALKEEPER";
    case EUnitType::DEFENDER:
      return "DEFENDER";
    case EUnitType::MIDFIELDER:
      return "MIDFIELDER";
    case EUnitType::FORWARD:
      return "FORWARD";
  }
  return "?";
}

const char* ToString(Rarity rarity) {
  switch (rarity) {
    case Rarity::BRONZE:
      return "BRONZE";
    case Rarity::SILVER:
      return "SILVER";
    case Rarity::GOLD:
      return "GOLD";
  }
  return "?";
}

}  // namespace zq
