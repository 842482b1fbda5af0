/*
 * Hands the saved settings' language to the profile service when the preferences arrive, and lets
 * the flow go on without waiting for either.
 */
#include "startup/init/init_profile_language_step.h"

#include "account/profile/uc_set_user_profile_language.h"
#include "frame/localization/e_game_languages.h"
#include "frame/locator/containers.h"
#include "frame/pool/object_pool.h"
#include "frame/storage/uc_player_prefs.h"

namespace zq {

void InitProfileLanguageStep::Run(InitStepResult result) {
  if (auto profile = Containers::TryResolve<ISetUserProfileLanguage>()) {
    ObjectPool::Get<UC_PlayerPrefs>()->GetSettingsPreferences().OnSuccess(
        [profile](const SettingsPreferences& settings) {
          // SetLanguage takes a language code, so the game's own value is converted first.
          profile->SetLanguage(GameLanguageExtensions::ToISO639_1(settings.Language), nullptr);
        });
  }
  result.Continue();
}

}  // namespace zq
