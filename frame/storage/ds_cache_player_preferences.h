// DS_Cache_PlayerPreferences: the player's three preference records, a unique instance
// (UniqueInstanceLocator::GetClass<DS_Cache_PlayerPreferences>()). It loads them from local
// storage when it is built (again after every restart), hands out copies, and saves on change.
//
//   auto prefs = UniqueInstanceLocator::GetClass<DS_Cache_PlayerPreferences>();
//   GameplayPreferences g = prefs->GetGameplayPreferences();
//   g.GameSpeed = EGameSpeed::DOUBLE;
//   prefs->SetGameplayPreferences(g);   // writes "gameplayPrefKey" and "settingsPrefKey"
//
// On a first run (no "settingsPrefKey") the settings take the device's language through the
// table below (any other language gives en_GB), music and effects on, and both the gameplay
// (speed QUAD) and settings records are written at once. A stored record that cannot be read
// gives that record's defaults and an error line; the stored text stays until the next save.
//
// Device language to game language: Spanish es_ES, English en_GB, Italian it_IT, French fr_FR,
// German de_DE, Portuguese pt_BR.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "frame/locator/i_unique_instance.h"
#include "frame/storage/gameplay_preferences.h"
#include "frame/storage/i_local_storage.h"
#include "frame/storage/purchases_info.h"
#include "frame/storage/settings_preferences.h"
#include "platform/engine/device/application.h"

namespace zq {

class DS_Cache_PlayerPreferences : public IUniqueInstance {
 public:
  // On a PlayerPrefLocalStorage of its own, over the engine's preferences store.
  DS_Cache_PlayerPreferences();
  // On the given storage (tests, or another store).
  explicit DS_Cache_PlayerPreferences(std::shared_ptr<ILocalStorage> localStorage);

  GameplayPreferences GetGameplayPreferences() const { return _gameplayPreferences; }
  void SetGameplayPreferences(const GameplayPreferences& gameplayPreferences);
  SettingsPreferences GetSettingsPreferences() const { return _settingsPreferences; }
  void SetSettingsPreferences(const SettingsPreferences& settingsPreferences);
  PurchasesInfo GetPurchasesInfo() const { return _purchasesInfo; }
  // Writes only "purchasesPrefKey".
  void SetPurchasesInfo(const PurchasesInfo& purchasesInfo);

  // Keeps the records: a restart builds a new cache from storage.
  void Clear() override {}

  // The game language for a device language.
  static EGameLanguages DefaultLanguageFor(engine::SystemLanguage systemLanguage);

 private:
  void Load();
  // Writes the gameplay and the settings records, always both.
  void Save();

  std::map<engine::SystemLanguage, EGameLanguages> _defaultLanguages;
  std::shared_ptr<ILocalStorage> _localStorage;
  std::string _gameplayPrefKey = "gameplayPrefKey";
  GameplayPreferences _gameplayPreferences;
  std::string _settingsPrefKey = "settingsPrefKey";
  SettingsPreferences _settingsPreferences;
  std::string _purchasesPrefKey = "purchasesPrefKey";
  PurchasesInfo _purchasesInfo;
};

}  // namespace zq
