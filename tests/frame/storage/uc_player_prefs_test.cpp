// UC_PlayerPrefs over a preferences cache on an in-memory store.
#include "frame/storage/uc_player_prefs.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "frame/storage/ds_cache_player_preferences.h"
#include "frame/storage/i_user_language_update.h"
#include "platform/di/container.h"
#include "platform/engine/prefs/preferences.h"
#include "platform/engine/test_engine.h"
#include "tests/frame/utils/log_lines.h"

namespace zq {
namespace {

// A consent platform that holds the callbacks until the test answers.
class HeldLanguageUpdate : public IUserLanguageUpdate {
 public:
  // Stores the callbacks without calling either, which leaves the language change pending until
  // the test calls done or failed itself.
  void UpdateUserData(std::function<void()> onSuccess,
                      std::function<void(const std::string&)> onError) override {
    ++calls;
    done = std::move(onSuccess);
    failed = std::move(onError);
  }
  int calls = 0;
  std::function<void()> done;
  std::function<void(const std::string&)> failed;
};

class PlayerPrefsTest : public ::testing::Test {
 protected:
  // Only the store is set here. The cache is created later, on first use, so the store has to be
  // in place before any UC_PlayerPrefs call.
  void SetUp() override {
    engine::Application::Reset();
    // The cache is built by the locator on the engine's store.
    engine::Preferences::SetInstance(prefs_.get());
  }
  // Pooled objects and locator instances go first, while the store they may use is still set; the
  // global store pointer is cleared before prefs_ is destroyed.
  void TearDown() override {
    ObjectPool::Clear();
    UniqueInstanceLocator::ClearAll();
    engine::Preferences::SetInstance(nullptr);
    Containers::Reset();
    engine::Application::Reset();
  }
  // Called only by tests that want a consent platform; without it, the container offers no
  // IUserLanguageUpdate.
  void BindConsent() {
    auto project = std::make_shared<di::Container>();
    project->Bind<IUserLanguageUpdate>().FromInstance(consent_);
    Containers::SetProject(project);
  }
  // Returns the local right after attaching the callback, so it depends on the read being
  // fulfilled at once; a later callback would write to a dead variable.
  SettingsPreferences Settings() {
    SettingsPreferences settings;
    ObjectPool::Get<UC_PlayerPrefs>()->GetSettingsPreferences().OnSuccess(
        [&settings](const SettingsPreferences& s) { settings = s; });
    return settings;
  }

  engine::TestEngine engine_;
  std::unique_ptr<engine::Preferences> prefs_ = engine::Preferences::InMemory();
  std::shared_ptr<HeldLanguageUpdate> consent_ = std::make_shared<HeldLanguageUpdate>();
};

TEST_F(PlayerPrefsTest, RecordsAreReadAndSaved) {
  ObjectPool::Get<UC_PlayerPrefs>()->SetGameplayPreferences({EGameSpeed::DOUBLE});
  GameplayPreferences gameplay;
  ObjectPool::Get<UC_PlayerPrefs>()->GetGameplayPreferences().OnSuccess(
      [&gameplay](const GameplayPreferences& g) { gameplay = g; });
  EXPECT_EQ(gameplay.GameSpeed, EGameSpeed::DOUBLE);
  // Checks the store as well as the getter, so a value held only in the cache would not pass.
  EXPECT_EQ(prefs_->GetString("gameplayPrefKey"), R"({"GameSpeed":2})");

  ObjectPool::Get<UC_PlayerPrefs>()->SetSettingsPreferences({EGameLanguages::fr_FR, false, true});
  EXPECT_EQ(Settings(), (SettingsPreferences{EGameLanguages::fr_FR, false, true}));
  EXPECT_EQ(prefs_->GetString("settingsPrefKey"),
            R"({"Language":3,"IsMusicEnabled":false,"IsSfxEnabled":true})");
}

TEST_F(PlayerPrefsTest, ALanguageChangeKeepsTheSwitchesAndWaitsForTheConsentPlatform) {
  BindConsent();
  // Music is off, unlike the default, so a language change that reset the switches would be
  // noticed.
  ObjectPool::Get<UC_PlayerPrefs>()->SetSettingsPreferences({EGameLanguages::en_GB, false, true});
  struct Case {
    EGameLanguages language;
    bool platformFails;
  };
  // Covers both answers with one body. The languages differ from each other and from en_GB, so
  // each pass has a real change to save.
  for (const Case& c : {Case{EGameLanguages::it_IT, false}, Case{EGameLanguages::de_DE, true}}) {
    testing_support::LogLines log;
    bool fulfilled = false;
    ObjectPool::Get<UC_PlayerPrefs>()->SetLanguage(c.language).OnSuccess([&fulfilled] {
      fulfilled = true;
    });
    // Saved before the platform answers, the switches as they were.
    EXPECT_EQ(Settings(), (SettingsPreferences{c.language, false, true}));
    EXPECT_NE(prefs_->GetString("settingsPrefKey").find("\"IsMusicEnabled\":false"),
              std::string::npos);
    EXPECT_FALSE(fulfilled);
    // Half a second of engine time shows that no timeout fulfils the promise by itself.
    engine_.RunFor(0.5);
    EXPECT_FALSE(fulfilled);
    if (c.platformFails) {
      // A refusal still fulfils the promise; it differs from success only in the logged message.
      consent_->failed("token refused");
    } else {
      consent_->done();
    }
    EXPECT_TRUE(fulfilled);
    EXPECT_EQ(log.Contains("token refused"), c.platformFails);
    engine_.RunFor(0.5);
  }
  // One call for each language change: the initial SetSettingsPreferences did not contact the
  // platform.
  EXPECT_EQ(consent_->calls, 2);
}

TEST_F(PlayerPrefsTest, WithoutAConsentPlatformTheLanguageIsSavedAndTheCallerGoesOn) {
  bool fulfilled = false;
  ObjectPool::Get<UC_PlayerPrefs>()->SetLanguage(EGameLanguages::pt_BR).OnSuccess([&fulfilled] {
    fulfilled = true;
  });
  // Fulfilled with no frame run in between, since there is no platform to wait for.
  EXPECT_TRUE(fulfilled);
  EXPECT_EQ(Settings().Language, EGameLanguages::pt_BR);
}

}  // namespace
}  // namespace zq
