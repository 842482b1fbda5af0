/*
 * Gives each language its own map from key to text, filled on load and searched directly by key.
 * Texts come back exactly as stored, with backslash-n pairs left alone.
 */
#include "frame/localization/stand_in_localization_manager.h"

namespace zq {

std::string StandInLocalizationManager::GetText(const std::string& pKey) const {
  // Derived on each lookup, so switching language only has to store the enum value.
  const std::string language = EGameLanguagesName(currentLanguage_);
  auto table = localizations_.find(language);
  if (table == localizations_.end()) return language + " :: LANGUAGE NOT FOUND";
  auto text = table->second.find(pKey);
  return text == table->second.end() ? pKey + " NOT FOUND" : text->second;
}

void StandInLocalizationManager::Init(const LocalizationTexts& pCachedLocaTexts,
                                      EGameLanguages pLanguage) {
  Load(pCachedLocaTexts);
  currentLanguage_ = pLanguage;
}

void StandInLocalizationManager::UpdateWithWebVersion(const LocalizationTexts& pWebVersion) {
  Load(pWebVersion);
}

void StandInLocalizationManager::Load(const LocalizationTexts& texts) {
  localizations_.clear();
  for (const LocalizedLanguageContent& content : texts.languageLocalization) {
    // A repeated language shares one map, where later texts overwrite earlier ones under the same
    // key.
    auto& table = localizations_[content.language];
    // A language with fewer texts than keys leaves the rest out rather than reading past them.
    for (size_t i = 0; i < texts.keys.size() && i < content.texts.size(); ++i) {
      table[texts.keys[i]] = content.texts[i];
    }
  }
}

}  // namespace zq
