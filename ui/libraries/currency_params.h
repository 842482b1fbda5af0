// CurrencyParams: the three merit currencies of the rank-up box (attack, pass, defence), a
// configuration asset: a sprite per metal and stat, and per stat its icon with the localization
// keys of its title and description. Read from JSON ({"goldPassImage": "units/merit_gold_pass.svg",
// "passTitleKey": "merit_pass_title", ...}); absent keys keep empty values.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ui/libraries/library_fields.h"

namespace zq {

class CurrencyParams {
 public:
  static std::optional<CurrencyParams> FromJson(std::string_view text, std::string* error) {
    return ReadLibraryJson<CurrencyParams>(text, error);
  }
  static void DescribeLibraryFields(LibraryFieldList<CurrencyParams>& f);

  engine::Sprite bronzeAttackImage;
  engine::Sprite bronzePassImage;
  engine::Sprite bronzeDefenseImage;
  engine::Sprite silverAttackImage;
  engine::Sprite silverPassImage;
  engine::Sprite silverDefenseImage;
  engine::Sprite goldAttackImage;
  engine::Sprite goldPassImage;
  engine::Sprite goldDefenseImage;
  engine::Sprite attackIcon;
  std::string attackTitleKey;
  std::string attackDescriptionKey;
  engine::Sprite passIcon;
  std::string passTitleKey;
  std::string passDescriptionKey;
  engine::Sprite defenseIcon;
  std::string defenseTitleKey;
  std::string defenseDescriptionKey;
};

}  // namespace zq
