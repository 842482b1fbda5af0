/*
 * Forwards each storage call to the store that Store() picks at that moment: the one given at
 * construction, else the engine's installed one.
 */
#include "frame/storage/player_pref_local_storage.h"

#include "platform/engine/prefs/preferences.h"

namespace zq {

engine::Preferences& PlayerPrefLocalStorage::Store() const {
  return preferences_ != nullptr ? *preferences_ : engine::Preferences::Instance();
}

void PlayerPrefLocalStorage::SetString(const std::string& key, const std::string& value) {
  Store().SetString(key, value);
}

std::string PlayerPrefLocalStorage::GetString(const std::string& key,
                                              const std::string& defaultValue) {
  engine::Preferences& store = Store();
  // A missing key gets the caller's default here, without the store's own GetString being asked.
  if (!store.HasKey(key)) return defaultValue;
  return store.GetString(key, defaultValue);
}

bool PlayerPrefLocalStorage::HasKey(const std::string& key) {
  return Store().HasKey(key);
}

}  // namespace zq
