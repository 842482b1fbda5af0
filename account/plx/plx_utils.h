// PlxUtils: the language and country codes the consent platform's calls carry. The language is
// the player's settings language written as "es-ES" (British English goes as "en-US"); the
// country is the backend profile's country in lower case, empty when the profile has none.
//
// Both are read when asked, from the settings preferences and the backend user data; a test or
// tool may put other sources in their place.
#pragma once

#include <functional>
#include <string>

#include "frame/localization/e_game_languages.h"

namespace zq {

struct PlxConfiguration;

class PlxUtils {
 public:
  using LanguageSource = std::function<EGameLanguages()>;
  using CountrySource = std::function<std::string()>;

  PlxUtils();

  std::string GetLanguageCode(const PlxConfiguration& configuration) const;
  std::string GetCountryCode() const;

  // "en-US" for en_GB, the member name with "-" for "_" otherwise.
  static std::string LanguageCode(EGameLanguages language);

  void SetSources(LanguageSource language, CountrySource country);

 private:
  LanguageSource language_;
  CountrySource country_;
};

}  // namespace zq
