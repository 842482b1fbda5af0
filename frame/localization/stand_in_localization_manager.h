// StandInLocalizationManager: a small ILocalizationManager (tables by language, plain lookup) for
// the scene chain until the full localization manager is built.
#pragma once

#include <map>
#include <string>

#include "frame/localization/i_localization_manager.h"

namespace zq {

class StandInLocalizationManager : public ILocalizationManager {
 public:
  EGameLanguages currentLanguage() const override { return currentLanguage_; }
  std::string GetText(const std::string& pKey) const override;
  void Init(const LocalizationTexts& pCachedLocaTexts, EGameLanguages pLanguage) override;
  void SetLanguage(EGameLanguages pLang) override { currentLanguage_ = pLang; }
  void UpdateWithWebVersion(const LocalizationTexts& pWebVersion) override;
  void Clear() override { localizations_.clear(); }

  bool IsLoaded() const { return !localizations_.empty(); }

 private:
  void Load(const LocalizationTexts& texts);

  EGameLanguages currentLanguage_ = EGameLanguages::en_GB;
  std::map<std::string, std::map<std::string, std::string>> localizations_;
};

}  // namespace zq
