// DS_Cache_PlayerPreferences: the cache of the player's preference records, a unique instance
// (UniqueInstanceLocator::GetClass). This stand-in keeps the settings in memory with their
// defaults (English, music and effects on); the storage service replaces it with the cache that
// loads and saves them through ILocalStorage.
#pragma once

#include "frame/locator/i_unique_instance.h"
#include "frame/storage/settings_preferences.h"

namespace zq {

class DS_Cache_PlayerPreferences : public IUniqueInstance {
 public:
  SettingsPreferences GetSettingsPreferences() const { return settingsPreferences_; }
  void SetSettingsPreferences(const SettingsPreferences& settings) {
    settingsPreferences_ = settings;
  }
  // Keeps the records: a restart rebuilds the cache.
  void Clear() override {}

 private:
  SettingsPreferences settingsPreferences_;
};

}  // namespace zq
