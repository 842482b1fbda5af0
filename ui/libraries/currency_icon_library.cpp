/*
 * Picks one of three icons by comparing the currency code with fixed strings; the icons themselves
 * are filled from JSON by the shared reader.
 */
#include "ui/libraries/currency_icon_library.h"

#include "ui/libraries/library_errors.h"

namespace zq {

engine::Sprite CurrencyIconLibrary::GetByType(std::string_view currencyType) const {
  if (currencyType == "HC") return _hard;
  if (currencyType == "EN") return _energy;
  if (currencyType == "CR") return _soft;
  // Reached by a code in another case too, such as "hc". The view is copied into a string so that
  // it can be joined to the message.
  ReportLibraryError("No icon found for type: " + std::string(currencyType));
  return {};
}

std::optional<CurrencyIconLibrary> CurrencyIconLibrary::FromJson(std::string_view text,
                                                                 std::string* error) {
  return ReadLibraryJson<CurrencyIconLibrary>(text, error);
}

void CurrencyIconLibrary::DescribeLibraryFields(LibraryFieldList<CurrencyIconLibrary>& f) {
  f.Add("_soft", &CurrencyIconLibrary::_soft)
      .Add("_hard", &CurrencyIconLibrary::_hard)
      .Add("_energy", &CurrencyIconLibrary::_energy);
}

}  // namespace zq
