// LocalizationManager: the ILocalizationManager of the game (see i_localization_manager.h).
// It holds the tables of every language at once, from the shipped tables asset first and then
// from the localization bundle's, and answers lookups in the current language.
//
// A malformed tables asset does not stop loading: a repeated key or language keeps its first
// entry, and a language with fewer texts than keys lacks the keys without a text (their lookups
// show " NOT FOUND"); each is logged once per load.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/localization/i_localization_manager.h"

namespace zq {

class LocalizationManager : public ILocalizationManager {
 public:
  // The container's factory of the manager: the locator's unique one.
  class Factory {
   public:
    std::shared_ptr<ILocalizationManager> Create() const;
  };

  LocalizationManager() = default;

  EGameLanguages currentLanguage() const override { return currentLanguage_; }
  void Clear() override;
  std::string GetText(const std::string& pKey) const override;
  std::string GetText(const std::string& pKey,
                      const std::vector<TagValuePair>& vars) const override;
  std::string GetTimeString(std::chrono::milliseconds pTime) const override;
  void Init(const LocalizationTexts& pCachedLocaTexts, EGameLanguages pLanguage) override;
  void SetLanguage(EGameLanguages pLang) override;
  void UpdateWithWebVersion(const LocalizationTexts& pWebVersion) override;
  uint64_t TextsVersion() const override { return textsVersion_; }

  // The language names of the loaded tables, in table order.
  const std::vector<std::string>& Languages() const { return _languages; }

 private:
  void Load(const LocalizationTexts& texts);
  // The current language's texts (aligned with keyIndex_), or null.
  const std::vector<std::string>* CurrentTable() const;
  // The current language's text of `pKey`, or null when the key or its text is missing.
  const std::string* Find(const std::string& pKey, const std::vector<std::string>& table) const;
  std::string LanguageNotFound() const;

  EGameLanguages currentLanguage_ = EGameLanguages::en_GB;
  std::optional<std::string> currentLanguageString_;
  std::vector<std::string> _languages;
  // Each key's index in every language's texts (its first place when the tables repeat it), and
  // each language's texts: one key table for all languages.
  std::map<std::string, size_t, std::less<>> keyIndex_;
  std::map<std::string, std::vector<std::string>> localizations_;
  uint64_t textsVersion_ = 0;
};

}  // namespace zq
