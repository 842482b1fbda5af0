/*
 * Serves preference reads and writes from a pooled object whose promises are its own members. Each
 * method that returns a promise first ties the recycle to its settling, and OnRecycled then resets
 * it for the next user, so callers must not keep the reference beyond that. The plain setters
 * return nothing to wait for and recycle immediately.
 */
#include "frame/storage/uc_player_prefs.h"

#include <memory>

#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/storage/ds_cache_player_preferences.h"
#include "frame/storage/i_user_language_update.h"

namespace zq {

namespace {

// Looked up at each use, so no member of the pooled object holds the cache.
std::shared_ptr<DS_Cache_PlayerPreferences> PreferencesCache() {
  return UniqueInstanceLocator::GetClass<DS_Cache_PlayerPreferences>();
}

}  // namespace

IPromise<SettingsPreferences>& UC_PlayerPrefs::GetSettingsPreferences() {
  settingsPromise_.Finally(DelayedRecycle);
  settingsPromise_.Fulfill(PreferencesCache()->GetSettingsPreferences());
  return settingsPromise_;
}

void UC_PlayerPrefs::SetSettingsPreferences(const SettingsPreferences& settings) {
  PreferencesCache()->SetSettingsPreferences(settings);
  ForceRecycle();
}

Promise<>& UC_PlayerPrefs::SetLanguage(EGameLanguages language) {
  languagePromise_.Finally(DelayedRecycle);
  SettingsPreferences settings = PreferencesCache()->GetSettingsPreferences();
  settings.Language = language;
  // Saved before the consent call, so the new language stays even if that call reports an error.
  PreferencesCache()->SetSettingsPreferences(settings);

  std::shared_ptr<IUserLanguageUpdate> consent = Containers::TryResolve<IUserLanguageUpdate>();
  if (!consent) {
    languagePromise_.Fulfill();
    return languagePromise_;
  }
  auto self = Self<UC_PlayerPrefs>();
  // Holding self keeps the object alive but does not stop the pool from giving it to another
  // caller. The generation tells the two uses apart: a reply that arrives after a recycle fails
  // IsServing and leaves the new user's promise alone.
  const uint64_t generation = PoolGeneration();
  consent->UpdateUserData(
      [self, generation] {
        if (self && self->IsServing(generation)) self->languagePromise_.Fulfill();
      },
      [self, generation](const std::string& error) {
        LoggerUtil::LogError(LoggerTags::Default, "Language not sent to the consent platform: {0}",
                             error);
        if (self && self->IsServing(generation)) self->languagePromise_.Fulfill();
      });
  return languagePromise_;
}

IPromise<GameplayPreferences>& UC_PlayerPrefs::GetGameplayPreferences() {
  gameplayPromise_.Finally(DelayedRecycle);
  gameplayPromise_.Fulfill(PreferencesCache()->GetGameplayPreferences());
  return gameplayPromise_;
}

void UC_PlayerPrefs::SetGameplayPreferences(const GameplayPreferences& gameplay) {
  PreferencesCache()->SetGameplayPreferences(gameplay);
  ForceRecycle();
}

}  // namespace zq
