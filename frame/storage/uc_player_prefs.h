// UC_PlayerPrefs: pooled use case over the preferences cache.
//
//   ObjectPool::Get<UC_PlayerPrefs>()->GetSettingsPreferences().OnSuccess(
//       [](const SettingsPreferences& settings) { ... });
//   ObjectPool::Get<UC_PlayerPrefs>()->SetLanguage(EGameLanguages::it_IT).OnSuccess([] { ... });
//
// The reads fulfil at once with the records held by the cache, never fail, and the use case goes
// back to the pool 0.1 s later. The writes hand the record to the cache, which saves it, and go
// back at once. SetLanguage replaces only the language (music and sound stay), saves, then asks
// the consent platform (IUserLanguageUpdate from the container) to send the guest's data; its
// promise is fulfilled when the platform answered, on success and on error alike (the error is
// logged), and at once when no platform is bound. It goes back 0.1 s after the promise settles.
#pragma once

#include "frame/localization/e_game_languages.h"
#include "frame/pool/poolable_class.h"
#include "frame/promise/promise.h"
#include "frame/storage/gameplay_preferences.h"
#include "frame/storage/settings_preferences.h"

namespace zq {

class UC_PlayerPrefs : public PoolableClass {
 public:
  IPromise<SettingsPreferences>& GetSettingsPreferences();
  void SetSettingsPreferences(const SettingsPreferences& settings);
  Promise<>& SetLanguage(EGameLanguages language);
  IPromise<GameplayPreferences>& GetGameplayPreferences();
  void SetGameplayPreferences(const GameplayPreferences& gameplay);

  void OnRecycled() override {
    settingsPromise_.Reset();
    gameplayPromise_.Reset();
    languagePromise_.Reset();
  }

 private:
  Promise<SettingsPreferences> settingsPromise_;
  Promise<GameplayPreferences> gameplayPromise_;
  Promise<> languagePromise_;
};

}  // namespace zq
