/*
 * Finds a currency's icon through a hash map built from the asset's list on the first lookup.
 */
#include "ui/libraries/currencies_card_icons_library.h"

#include "ui/libraries/library_errors.h"

namespace zq {

engine::Sprite CurrenciesCardIconsLibrary::GetCurrencySprite(const std::string& currencyId) const {
  // The map is a mutable member, so the first lookup writes to the object although the method is
  // const. The optional tells "not built yet" from "built but empty", so an empty list is not
  // processed again.
  if (!_dictionaryCurrencies) {
    auto& dictionary = _dictionaryCurrencies.emplace();
    dictionary.reserve(_listCurrencies.size());
    for (const CurrencyCardIcon& icon : _listCurrencies) {
      // emplace leaves an existing entry alone and returns false in second, which is how a repeat
      // is noticed.
      if (!dictionary.emplace(icon.Key, icon.Sprite).second) {
        ReportLibraryError("CurrenciesCardIconsLibrary: the key " + icon.Key +
                           " is listed twice; the first entry is kept");
      }
    }
  }
  auto it = _dictionaryCurrencies->find(currencyId);
  if (it == _dictionaryCurrencies->end()) {
    ReportLibraryError("Prefab not found for key " + currencyId);
    return {};
  }
  return it->second;
}

std::optional<CurrenciesCardIconsLibrary> CurrenciesCardIconsLibrary::FromJson(
    std::string_view text, std::string* error) {
  return ReadLibraryJson<CurrenciesCardIconsLibrary>(text, error);
}

void CurrenciesCardIconsLibrary::DescribeLibraryFields(
    LibraryFieldList<CurrenciesCardIconsLibrary>& f) {
  f.Add("_listCurrencies", &CurrenciesCardIconsLibrary::_listCurrencies);
}

}  // namespace zq
