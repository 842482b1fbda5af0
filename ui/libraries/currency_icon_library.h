// CurrencyIconLibrary: the icons of the three currencies a player sees in the header and in the
// flying-coin effects, by currency code: "CR" soft, "HC" hard, "EN" energy (exact,
// case-sensitive). Read from JSON ({"_soft": "currencies/soft.svg", ...}).
//
// Another code is bad data: GetByType logs "No icon found for type: <code>" and gives the empty
// sprite.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ui/libraries/library_fields.h"

namespace zq {

class CurrencyIconLibrary {
 public:
  engine::Sprite GetByType(std::string_view currencyType) const;

  static std::optional<CurrencyIconLibrary> FromJson(std::string_view text, std::string* error);
  static void DescribeLibraryFields(LibraryFieldList<CurrencyIconLibrary>& f);

  engine::Sprite _soft;
  engine::Sprite _hard;
  engine::Sprite _energy;
};

}  // namespace zq
