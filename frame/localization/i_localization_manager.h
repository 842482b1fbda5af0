// ILocalizationManager: every text the player reads, looked up by key in the current language.
// A unique instance: UniqueInstanceLocator::GetRegisteredClass<ILocalizationManager>(), built
// by the builder registered at project start (LocalizationManager).
//
//   auto loc = UniqueInstanceLocator::GetRegisteredClass<ILocalizationManager>();
//   loc->GetText("error_popup_title");                               // "Error"
//   loc->GetText("popup_download_description", {{"size", "12 MB"}}); // "%{size}" filled in
//   loc->GetTimeString(std::chrono::hours(3) + std::chrono::minutes(5));   // "3h 5m"
//
// A key missing from the current language's table shows as the key followed by " NOT FOUND";
// a language with no table as its name followed by " :: LANGUAGE NOT FOUND" (logged as an
// error). Lookups never fail.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "frame/localization/e_game_languages.h"
#include "frame/localization/localization_texts.h"
#include "frame/locator/i_unique_instance.h"

namespace zq {

// One named variable of a text: "%{tag}" is replaced by value.
struct TagValuePair {
  std::string tag;
  std::string value;
};

class ILocalizationManager : public IUniqueInstance {
 public:
  virtual EGameLanguages currentLanguage() const = 0;
  // Empties the tables (on every restart, through the unique-instance registry).
  void Clear() override = 0;
  // The key's text in the current language, with every backslash-n pair as a line break.
  virtual std::string GetText(const std::string& pKey) const = 0;
  // The key's text with its variables filled in, in list order (then the line breaks). With an
  // empty list the stored text as it is.
  virtual std::string GetText(const std::string& pKey,
                              const std::vector<TagValuePair>& vars) const = 0;
  // A compact localized time span: "2d 0h", "3h 5m", "1m 30s", " 45s".
  virtual std::string GetTimeString(std::chrono::milliseconds pTime) const = 0;
  // Loads the tables and sets the language.
  virtual void Init(const LocalizationTexts& pCachedLocaTexts, EGameLanguages pLanguage) = 0;
  // Switches the current language; the tables stay.
  virtual void SetLanguage(EGameLanguages pLang) = 0;
  // Replaces the tables, keeping the current language.
  virtual void UpdateWithWebVersion(const LocalizationTexts& pWebVersion) = 0;
  // Moves on whenever the texts GetText gives may change (tables loaded, replaced or emptied,
  // another language): a text kept from before is looked up again once it differs.
  virtual uint64_t TextsVersion() const { return 0; }
};

}  // namespace zq
