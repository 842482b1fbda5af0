/*
 * Holds the preference records in memory in front of local storage: the constructor loads them
 * once, getters copy from memory, and each setter replaces its record and writes it out at once.
 * Gameplay and settings go out together through Save, while purchases have a write of their own.
 */
#include "frame/storage/ds_cache_player_preferences.h"

#include "frame/storage/player_pref_local_storage.h"

namespace zq {
namespace {

const std::map<engine::SystemLanguage, EGameLanguages>& LanguageTable() {
  static const std::map<engine::SystemLanguage, EGameLanguages> table = {
      {engine::SystemLanguage::Spanish, EGameLanguages::es_ES},
      {engine::SystemLanguage::English, EGameLanguages::en_GB},
      {engine::SystemLanguage::Italian, EGameLanguages::it_IT},
      {engine::SystemLanguage::French, EGameLanguages::fr_FR},
      {engine::SystemLanguage::German, EGameLanguages::de_DE},
      {engine::SystemLanguage::Portuguese, EGameLanguages::pt_BR},
  };
  return table;
}

}  // namespace

DS_Cache_PlayerPreferences::DS_Cache_PlayerPreferences()
    : DS_Cache_PlayerPreferences(std::make_shared<PlayerPrefLocalStorage>()) {}

DS_Cache_PlayerPreferences::DS_Cache_PlayerPreferences(std::shared_ptr<ILocalStorage> localStorage)
    : _defaultLanguages(LanguageTable()), _localStorage(std::move(localStorage)) {
  // Runs in the body, once the storage and the key strings, set by their member initialisers, are
  // in place.
  Load();
}

EGameLanguages DS_Cache_PlayerPreferences::DefaultLanguageFor(
    engine::SystemLanguage systemLanguage) {
  auto it = LanguageTable().find(systemLanguage);
  return it != LanguageTable().end() ? it->second : EGameLanguages::en_GB;
}

void DS_Cache_PlayerPreferences::Load() {
  if (_localStorage->HasKey(_gameplayPrefKey)) {
    GameplayPreferences defaults;
    // GetObject keeps this value for a member the text lacks, so a stored {} reads as QUAD and not
    // as the struct's own PAUSED.
    defaults.GameSpeed = EGameSpeed::QUAD;
    _gameplayPreferences =
        _localStorage->GetObject<GameplayPreferences>(_gameplayPrefKey, defaults);
  } else {
    _gameplayPreferences.GameSpeed = EGameSpeed::QUAD;
  }

  // Built even when settings are stored, because members absent from the stored text take their
  // values from here.
  SettingsPreferences defaults;
  auto it = _defaultLanguages.find(engine::Application::Language());
  defaults.Language = it != _defaultLanguages.end() ? it->second : EGameLanguages::en_GB;
  defaults.IsMusicEnabled = true;
  defaults.IsSfxEnabled = true;
  if (_localStorage->HasKey(_settingsPrefKey)) {
    _settingsPreferences =
        _localStorage->GetObject<SettingsPreferences>(_settingsPrefKey, defaults);
  } else {
    _settingsPreferences = defaults;
    // Save also writes the gameplay record, so that one has to be loaded before this point.
    Save();
  }

  // Needs no HasKey test: GetObject returns the default for an absent key, and nothing is written.
  _purchasesInfo = _localStorage->GetObject<PurchasesInfo>(_purchasesPrefKey, PurchasesInfo{});
}

void DS_Cache_PlayerPreferences::Save() {
  _localStorage->SetObject(_gameplayPrefKey, _gameplayPreferences);
  _localStorage->SetObject(_settingsPrefKey, _settingsPreferences);
}

void DS_Cache_PlayerPreferences::SetGameplayPreferences(
    const GameplayPreferences& gameplayPreferences) {
  _gameplayPreferences = gameplayPreferences;
  Save();
}

void DS_Cache_PlayerPreferences::SetSettingsPreferences(
    const SettingsPreferences& settingsPreferences) {
  _settingsPreferences = settingsPreferences;
  Save();
}

void DS_Cache_PlayerPreferences::SetPurchasesInfo(const PurchasesInfo& purchasesInfo) {
  _purchasesInfo = purchasesInfo;
  _localStorage->SetObject(_purchasesPrefKey, _purchasesInfo);
}

}  // namespace zq
