// UnitNumbers: the numbers of a player card that the balancing formulas read.
//
// FormulasManager's card formulas take any card type with these fields (a Unit, in practice)
// and read them through UnitNumbers::Of, so the formulas know nothing of the card model above
// them. Not a card: no stats, no modifiers, no identity beyond the catalog id.
#pragma once

#include <cstdint>
#include <string>

#include "match/engine/balancing/unit_enums.h"

namespace zq {

struct UnitNumbers {
  std::string id;
  EUnitType unitType{};
  Rarity metal = Rarity::BRONZE;
  Rarity frame = Rarity::BRONZE;
  int32_t level = 1;
  int32_t star = 1;
  int32_t appeal = 1;
  float BATK = 0, BDEF = 0, BPASS = 0;
  float SATK = 0, SDEF = 0, SPASS = 0;
  float GATK = 0, GDEF = 0, GPASS = 0;

  template <class Card>
  static UnitNumbers Of(const Card& card) {
    UnitNumbers n;
    n.id = card.id;
    n.unitType = card.unitType;
    n.metal = card.metal;
    n.frame = card.frame;
    n.level = card.level;
    n.star = card.star;
    n.appeal = card.appeal;
    n.BATK = card.BATK;
    n.BDEF = card.BDEF;
    n.BPASS = card.BPASS;
    n.SATK = card.SATK;
    n.SDEF = card.SDEF;
    n.SPASS = card.SPASS;
    n.GATK = card.GATK;
    n.GDEF = card.GDEF;
    n.GPASS = card.GPASS;
    return n;
  }
};

}  // namespace zq
