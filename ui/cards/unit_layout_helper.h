// UnitLayoutHelper: the names of the unit card templates of bundle "units" by card size and
// view type, and of the level-up effect templates by metal.
//
//   UnitLayoutHelper::GetPrefabName(ELayoutViewSize::SMALL, ELayoutViewType::LEVEL);
//   // "UNIT_SMALL_LEVEL"; BIG, MEDIUM and NANO have one template for every view type
//
// A size outside the enumeration, or a metal outside bronze to gold, is a programming error
// (std::out_of_range naming the argument). SMALL with a view type outside the three gives the
// empty name, which no template has.
#pragma once

#include <string>

#include "match/engine/units/unit_enums.h"
#include "ui/libraries/layout_view_size.h"

namespace zq {

class UnitLayoutHelper {
 public:
  static constexpr const char* kBundle = "units";

  static std::string GetPrefabName(ELayoutViewSize pViewSize, ELayoutViewType pViewType);
  static std::string GetLevelUpCardName(Rarity metal);
};

}  // namespace zq
