/*
 * Reads the player's language and country through two replaceable functions and rewrites them in
 * the form the platform calls use. Nothing is cached here, so a changed setting shows in the next
 * call.
 */
#include "account/plx/plx_utils.h"

#include <algorithm>
#include <cctype>

#include "backend/user/ds_cache_user_data.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/storage/ds_cache_player_preferences.h"

namespace zq {

// The lookups sit inside lambdas, so constructing the object does not touch either cache; they
// must be available once a code is asked for.
PlxUtils::PlxUtils()
    : language_([] {
        return UniqueInstanceLocator::GetClass<DS_Cache_PlayerPreferences>()
            ->GetSettingsPreferences()
            .Language;
      }),
      country_([] { return UniqueInstanceLocator::GetClass<DS_Cache_UserData>()->CountryCode; }) {}

std::string PlxUtils::GetLanguageCode(const PlxConfiguration&) const {
  return LanguageCode(language_());
}

std::string PlxUtils::GetCountryCode() const {
  std::string country = country_();
  // The unsigned char parameter matters: tolower is undefined for negative values other than EOF.
  std::transform(country.begin(), country.end(), country.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return country;
}

std::string PlxUtils::LanguageCode(EGameLanguages language) {
  std::string name = EGameLanguagesName(language);
  std::replace(name.begin(), name.end(), '_', '-');
  return name == "en-GB" ? "en-US" : name;
}

void PlxUtils::SetSources(LanguageSource language, CountrySource country) {
  // An empty function keeps the current source, so one can be replaced alone.
  if (language) language_ = std::move(language);
  if (country) country_ = std::move(country);
}

}  // namespace zq
