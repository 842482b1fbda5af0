// CurrenciesCardIconsLibrary: the card-sized icon of each currency id, from a list of
// (Key, Sprite) pairs. The list is turned into a dictionary on the first lookup and kept for the
// asset's life (later edits of the list are not seen). Read from JSON
// ({"_listCurrencies": [{"Key": "CR", "Sprite": "currencies/card_cr.svg"}, ...]}).
//
// A repeated key keeps its first entry and logs the repetition; a missing id logs
// "Prefab not found for key <id>" and gives the empty sprite.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ui/libraries/library_fields.h"

namespace zq {

struct CurrencyCardIcon {
  std::string Key;
  engine::Sprite Sprite;

  static void DescribeLibraryFields(LibraryFieldList<CurrencyCardIcon>& f) {
    f.Add("Key", &CurrencyCardIcon::Key).Add("Sprite", &CurrencyCardIcon::Sprite);
  }
};

class CurrenciesCardIconsLibrary {
 public:
  engine::Sprite GetCurrencySprite(const std::string& currencyId) const;

  static std::optional<CurrenciesCardIconsLibrary> FromJson(std::string_view text,
                                                            std::string* error);
  static void DescribeLibraryFields(LibraryFieldList<CurrenciesCardIconsLibrary>& f);

  std::vector<CurrencyCardIcon> _listCurrencies;
  mutable std::optional<std::unordered_map<std::string, engine::Sprite>> _dictionaryCurrencies;
};

}  // namespace zq
