#include "frame/storage/uc_player_prefs.h"

#include "frame/locator/unique_instance_locator.h"
#include "frame/storage/ds_cache_player_preferences.h"

namespace zq {

IPromise<SettingsPreferences>& UC_PlayerPrefs::GetSettingsPreferences() {
  settingsPromise_.Finally(DelayedRecycle);
  settingsPromise_.Fulfill(
      UniqueInstanceLocator::GetClass<DS_Cache_PlayerPreferences>()->GetSettingsPreferences());
  return settingsPromise_;
}

}  // namespace zq
