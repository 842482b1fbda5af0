// UC_PlayerPrefs: pooled use case that hands the preference records out as promises.
//
//   ObjectPool::Get<UC_PlayerPrefs>()->GetSettingsPreferences().OnSuccess(
//       [](const SettingsPreferences& settings) { ... });
//
// It fulfils at once with the records held by the preferences cache, never fails, and goes back
// to the pool 0.1 s later.
#pragma once

#include "frame/pool/poolable_class.h"
#include "frame/promise/promise.h"
#include "frame/storage/settings_preferences.h"

namespace zq {

class UC_PlayerPrefs : public PoolableClass {
 public:
  IPromise<SettingsPreferences>& GetSettingsPreferences();
  void OnRecycled() override { settingsPromise_.Reset(); }

 private:
  Promise<SettingsPreferences> settingsPromise_;
};

}  // namespace zq
