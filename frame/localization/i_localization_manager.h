// ILocalizationManager: text lookup by key in the current language. A unique instance, reached
// through UniqueInstanceLocator::GetRegisteredClass<ILocalizationManager>().
//
// This is the interface the frame's scenes call; StandInLocalizationManager answers it until the
// full manager (variables, time strings) replaces it behind the same builder.
#pragma once

#include <string>

#include "frame/localization/e_game_languages.h"
#include "frame/localization/localization_texts.h"
#include "frame/locator/i_unique_instance.h"

namespace zq {

class ILocalizationManager : public IUniqueInstance {
 public:
  virtual EGameLanguages currentLanguage() const = 0;
  // The key's text in the current language; the key followed by " NOT FOUND" when absent.
  virtual std::string GetText(const std::string& pKey) const = 0;
  // Loads the tables and sets the language.
  virtual void Init(const LocalizationTexts& pCachedLocaTexts, EGameLanguages pLanguage) = 0;
  // Switches the current language; the tables stay.
  virtual void SetLanguage(EGameLanguages pLang) = 0;
  // Replaces the tables, keeping the current language.
  virtual void UpdateWithWebVersion(const LocalizationTexts& pWebVersion) = 0;
};

}  // namespace zq
