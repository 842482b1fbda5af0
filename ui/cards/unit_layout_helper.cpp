/*
 * Two stateless lookups turn enumeration values into template names. The card lookup switches on
 * size first and consults the view type for SMALL alone; the level-up lookup switches on metal.
 */
#include "ui/cards/unit_layout_helper.h"

#include <stdexcept>

namespace zq {

std::string UnitLayoutHelper::GetPrefabName(ELayoutViewSize pViewSize, ELayoutViewType pViewType) {
  switch (pViewSize) {
    case ELayoutViewSize::BIG:
      return "UNIT_BIG_STANDARD";
    case ELayoutViewSize::MEDIUM:
      return "UNIT_MEDIUM_STANDARD";
    case ELayoutViewSize::SMALL:
      switch (pViewType) {
        case ELayoutViewType::STANDARD:
          return "UNIT_SMALL_STANDARD";
        case ELayoutViewType::STATS:
          return "UNIT_SMALL_STATS";
        case ELayoutViewType::LEVEL:
          return "UNIT_SMALL_LEVEL";
      }
      // Reached when the view type matches none of the three cases. Without this return, SMALL
      // would fall through into the NANO case and yield that size's name.
      return std::string();
    case ELayoutViewSize::NANO:
      return "UNIT_NANO_STANDARD";
  }
  throw std::out_of_range("pViewSize");
}

std::string UnitLayoutHelper::GetLevelUpCardName(Rarity metal) {
  switch (metal) {
    case Rarity::BRONZE:
      return "FX_LevelUpPlayerCardBronze";
    case Rarity::SILVER:
      return "FX_LevelUpPlayerCardSilver";
    case Rarity::GOLD:
      return "FX_LevelUpPlayerCardGold";
  }
  throw std::out_of_range("metal");
}

}  // namespace zq
