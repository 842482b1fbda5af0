// LocalizationTexts: the text tables of every language, as the built-in tables asset and the
// localization bundle carry them. `keys` lists every text key; each language's `texts` are
// aligned with it by index.
//
// JSON form: {"keys": ["k1", ...], "languageLocalization": [{"language": "en_GB",
//             "texts": ["t1", ...]}, ...]}
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ordered_map.h"

namespace zq {

struct LocalizedLanguageContent {
  std::string language;  // member name of an EGameLanguages value
  std::vector<std::string> texts;
};

struct LocalizationTexts {
  std::vector<std::string> keys;
  std::vector<LocalizedLanguageContent> languageLocalization;

  // Fills the tables from language name to (key to text): stores `keys`, then one content per
  // language in the dictionary's order with its texts in the order its own dictionary holds
  // them, which must be the order of `keys`.
  void SetTexts(
      const base::OrderedMap<std::string, base::OrderedMap<std::string, std::string>>& dictionary,
      const std::vector<std::string>& pKeys);

  // The JSON form; nothing (and the reason in `error`) for text of another shape.
  static std::optional<LocalizationTexts> FromJson(std::string_view text,
                                                   std::string* error = nullptr);
};

}  // namespace zq
