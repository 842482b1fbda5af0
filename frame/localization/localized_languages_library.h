// LocalizedLanguagesLibrary: the localization key of each language's display name, for the
// settings popup's language list. Built-in resource "Localization/LocalizedLanguagesLibrary":
//
//   {"_languages": [{"Language": 0, "Key": "language_en_GB"}, ...]}
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/localization/e_game_languages.h"

namespace zq {

struct LocalizedLanguage {
  EGameLanguages Language = EGameLanguages::en_GB;
  std::string Key;
};

class LocalizedLanguagesLibrary {
 public:
  static constexpr std::string_view kResourcePath = "Localization/LocalizedLanguagesLibrary";

  LocalizedLanguagesLibrary() = default;
  explicit LocalizedLanguagesLibrary(std::vector<LocalizedLanguage> languages)
      : _languages(std::move(languages)) {}

  // The key of the first entry for the language; its member name ("fr_FR") when none.
  std::string GetLanguageKey(EGameLanguages language) const;

  // The JSON form; nothing (and the reason) for another shape or a language that is no member.
  static std::optional<LocalizedLanguagesLibrary> FromJson(std::string_view text,
                                                           std::string* error = nullptr);

 private:
  std::vector<LocalizedLanguage> _languages;
};

}  // namespace zq
