// UnitStatIconLibrary: the icons of the three stat areas. Read from JSON
// ({"defenseIcon": ..., "passIcon": ..., "attackIcon": ...}); a stat type outside the three gives
// the empty sprite.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "match/engine/units/stat_modifier.h"
#include "ui/libraries/library_fields.h"

namespace zq {

class UnitStatIconLibrary {
 public:
  engine::Sprite GetStatIcon(EStatType type) const {
    switch (type) {
      case EStatType::ATTACK:
        return attackIcon;
      case EStatType::DEFENSE:
        return defenseIcon;
      case EStatType::PASS:
        return passIcon;
    }
    return {};
  }

  static std::optional<UnitStatIconLibrary> FromJson(std::string_view text, std::string* error) {
    return ReadLibraryJson<UnitStatIconLibrary>(text, error);
  }
  static void DescribeLibraryFields(LibraryFieldList<UnitStatIconLibrary>& f) {
    f.Add("defenseIcon", &UnitStatIconLibrary::defenseIcon)
        .Add("passIcon", &UnitStatIconLibrary::passIcon)
        .Add("attackIcon", &UnitStatIconLibrary::attackIcon);
  }

  engine::Sprite defenseIcon;
  engine::Sprite passIcon;
  engine::Sprite attackIcon;
};

}  // namespace zq
