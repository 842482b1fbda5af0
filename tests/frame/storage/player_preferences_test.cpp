/*
 * Checks how the player's settings, game speed and purchase counter travel between typed records,
 * their JSON text and the engine's key-value store. A cache built over a storage object loads the
 * records, falls back to defaults where text is missing or unreadable, and writes changes back
 * through the storage. The default language comes from the device language, so tests set that
 * before they build a cache. The last tests go below the cache, to the storage, its installer and
 * the JSON adapter.
 */
#include "frame/storage/ds_cache_player_preferences.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "frame/storage/player_pref_local_storage.h"
#include "frame/storage/player_pref_storage_installer.h"
#include "platform/di/container.h"
#include "platform/engine/prefs/preferences.h"
#include "tests/frame/utils/log_lines.h"

namespace zq {
namespace {

// Local storage that records every write, over an in-memory store.
class RecordingStorage : public PlayerPrefLocalStorage {
 public:
  explicit RecordingStorage(engine::Preferences* prefs) : PlayerPrefLocalStorage(prefs) {}
  using ILocalStorage::GetString;
  // Notes the key and then forwards the write, so tests can check both the order of writes and the
  // stored text.
  void SetString(const std::string& key, const std::string& value) override {
    writes.push_back(key);
    PlayerPrefLocalStorage::SetString(key, value);
  }
  std::vector<std::string> writes;
};

class PlayerPreferencesTest : public ::testing::Test {
 protected:
  // The device language is global state; resetting it before and after keeps one test's language
  // from deciding another's defaults.
  void SetUp() override { engine::Application::Reset(); }
  void TearDown() override { engine::Application::Reset(); }

  // Must stay above storage_, which is built from this pointer and destroyed before it.
  std::unique_ptr<engine::Preferences> prefs_ = engine::Preferences::InMemory();
  std::shared_ptr<RecordingStorage> storage_ = std::make_shared<RecordingStorage>(prefs_.get());
  testing_support::LogLines log_;
};

TEST_F(PlayerPreferencesTest, FirstRunWritesDefaultsFromTheDeviceLanguage) {
  engine::Application::SetLanguage(engine::SystemLanguage::German);
  DS_Cache_PlayerPreferences cache(storage_);
  // Enums are stored as numbers: de_DE is 4 here, and QUAD in the next record is 3.
  EXPECT_EQ(prefs_->GetString("settingsPrefKey"),
            R"({"Language":4,"IsMusicEnabled":true,"IsSfxEnabled":true})");
  EXPECT_EQ(prefs_->GetString("gameplayPrefKey"), R"({"GameSpeed":3})");
  // Purchases read as zero, yet the first run leaves no record of them in the store.
  EXPECT_FALSE(prefs_->HasKey("purchasesPrefKey"));
  EXPECT_EQ(cache.GetSettingsPreferences().Language, EGameLanguages::de_DE);
  EXPECT_EQ(cache.GetGameplayPreferences().GameSpeed, EGameSpeed::QUAD);
  EXPECT_EQ(cache.GetPurchasesInfo().CounterRealMoneyPurchases, 0);
}

TEST_F(PlayerPreferencesTest, DeviceLanguageTable) {
  // Device languages without an entry of their own fall back to en_GB. Arabic is among them, even
  // though ar_AE exists as a game language.
  const std::map<engine::SystemLanguage, EGameLanguages> expected = {
      {engine::SystemLanguage::Spanish, EGameLanguages::es_ES},
      {engine::SystemLanguage::English, EGameLanguages::en_GB},
      {engine::SystemLanguage::Italian, EGameLanguages::it_IT},
      {engine::SystemLanguage::French, EGameLanguages::fr_FR},
      {engine::SystemLanguage::German, EGameLanguages::de_DE},
      {engine::SystemLanguage::Portuguese, EGameLanguages::pt_BR},
      {engine::SystemLanguage::Russian, EGameLanguages::en_GB},
      {engine::SystemLanguage::Arabic, EGameLanguages::en_GB},
      {engine::SystemLanguage::Japanese, EGameLanguages::en_GB},
      {engine::SystemLanguage::Unknown, EGameLanguages::en_GB},
  };
  for (const auto& [system, game] : expected) {
    engine::Application::SetLanguage(system);
    // A new empty store for each language, because a record saved by an earlier pass would win
    // over the device language.
    auto prefs = engine::Preferences::InMemory();
    DS_Cache_PlayerPreferences cache(std::make_shared<PlayerPrefLocalStorage>(prefs.get()));
    EXPECT_EQ(cache.GetSettingsPreferences().Language, game) << engine::SystemLanguageName(system);
  }
}

TEST_F(PlayerPreferencesTest, ChangingTheGameSpeedRewritesBothRecordsAndPurchasesOnlyTheirOwn) {
  DS_Cache_PlayerPreferences cache(storage_);
  // Building the cache on an empty store already wrote defaults; those writes are dropped so that
  // only the setter's remain.
  storage_->writes.clear();

  GameplayPreferences gameplay = cache.GetGameplayPreferences();
  gameplay.GameSpeed = EGameSpeed::DOUBLE;
  cache.SetGameplayPreferences(gameplay);
  // Order matters in this comparison: the gameplay record is written first, then the settings.
  EXPECT_EQ(storage_->writes, (std::vector<std::string>{"gameplayPrefKey", "settingsPrefKey"}));

  storage_->writes.clear();
  cache.SetPurchasesInfo(PurchasesInfo{3});
  EXPECT_EQ(storage_->writes, (std::vector<std::string>{"purchasesPrefKey"}));
  EXPECT_EQ(prefs_->GetString("purchasesPrefKey"), R"({"CounterRealMoneyPurchases":3})");
}

TEST_F(PlayerPreferencesTest, RecordsSurviveARestartOfTheProcess) {
  const auto folder = std::filesystem::path(::testing::TempDir()) / "zq_player_prefs_test";
  // Clears what an aborted earlier run may have left, since an old record would be loaded in place
  // of the defaults.
  std::filesystem::remove_all(folder);
  {
    auto prefs = engine::Preferences::Open(folder);
    ASSERT_TRUE(prefs->IsPersistent());
    DS_Cache_PlayerPreferences cache(std::make_shared<PlayerPrefLocalStorage>(prefs.get()));
    // The values differ from the defaults (device language, music on, QUAD, zero purchases), so
    // the second block cannot pass by falling back to them.
    cache.SetSettingsPreferences(SettingsPreferences{EGameLanguages::ko_KR, false, true});
    cache.SetGameplayPreferences(GameplayPreferences{EGameSpeed::NORMAL});
    cache.SetPurchasesInfo(PurchasesInfo{7});
  }
  {
    engine::Application::SetLanguage(engine::SystemLanguage::French);  // must not matter now
    // The first cache and store went out of scope with their block, so these values can only come
    // from the folder.
    auto prefs = engine::Preferences::Open(folder);
    DS_Cache_PlayerPreferences cache(std::make_shared<PlayerPrefLocalStorage>(prefs.get()));
    EXPECT_EQ(cache.GetSettingsPreferences(),
              (SettingsPreferences{EGameLanguages::ko_KR, false, true}));
    EXPECT_EQ(cache.GetGameplayPreferences(), GameplayPreferences{EGameSpeed::NORMAL});
    EXPECT_EQ(cache.GetPurchasesInfo(), PurchasesInfo{7});
  }
  std::filesystem::remove_all(folder);
}

TEST_F(PlayerPreferencesTest, UnreadableStoredSettingsGiveTheDefaultsAndAreKept) {
  std::ifstream in("tests/fixtures/frame/storage/unreadable_settings.json");
  ASSERT_TRUE(in) << "run from the repository root";
  const auto cases = nlohmann::json::parse(in);
  ASSERT_FALSE(cases.empty());
  // Italian makes the fallback recognisable: it_IT has to come from the device language, not from
  // the en_GB fallback.
  engine::Application::SetLanguage(engine::SystemLanguage::Italian);
  for (const auto& c : cases) {
    const std::string stored = c["stored"].get<std::string>();
    auto prefs = engine::Preferences::InMemory();
    // The same text goes under all three keys, so each record type has to cope with it.
    prefs->SetString("settingsPrefKey", stored);
    prefs->SetString("gameplayPrefKey", stored);
    prefs->SetString("purchasesPrefKey", stored);
    // A new log for each case, so an error reported for an earlier one cannot satisfy the check
    // below.
    testing_support::LogLines log;
    DS_Cache_PlayerPreferences cache(std::make_shared<PlayerPrefLocalStorage>(prefs.get()));
    const std::string name = c["case"].get<std::string>();
    EXPECT_EQ(cache.GetSettingsPreferences(),
              (SettingsPreferences{EGameLanguages::it_IT, true, true}))
        << name;
    EXPECT_EQ(cache.GetGameplayPreferences().GameSpeed, EGameSpeed::QUAD) << name;
    EXPECT_EQ(cache.GetPurchasesInfo().CounterRealMoneyPurchases, 0) << name;
    EXPECT_TRUE(log.ContainsAt(ELogUtilType::Error, "settingsPrefKey")) << name;
    EXPECT_EQ(prefs->GetString("settingsPrefKey"), stored) << name;  // nothing lost
  }
}

TEST_F(PlayerPreferencesTest, AbsentMembersKeepTheirDefaults) {
  engine::Application::SetLanguage(engine::SystemLanguage::Spanish);
  prefs_->SetString("settingsPrefKey", R"({"IsSfxEnabled":false})");
  DS_Cache_PlayerPreferences cache(storage_);
  // Members are filled one by one: the language from the device, music from its default of true,
  // and sound from the stored false.
  EXPECT_EQ(cache.GetSettingsPreferences(),
            (SettingsPreferences{EGameLanguages::es_ES, true, false}));
  // An incomplete settings record is not rewritten, and the missing gameplay record is not created
  // either. On a first run, with no settings stored, both are written.
  EXPECT_TRUE(storage_->writes.empty());
}

TEST_F(PlayerPreferencesTest, LocalStorageObjectsAndDefaults) {
  PlayerPrefLocalStorage storage(prefs_.get());
  // Without a fallback argument a missing key gives a default-constructed record; with one, it
  // gives the fallback.
  EXPECT_EQ(storage.GetObject<PurchasesInfo>("missing"), PurchasesInfo{});
  EXPECT_EQ(storage.GetObject<PurchasesInfo>("missing", PurchasesInfo{9}), PurchasesInfo{9});
  EXPECT_EQ(storage.GetString("missing"), "");
  EXPECT_EQ(storage.GetString("missing", "d"), "d");
  EXPECT_FALSE(storage.HasKey("missing"));

  storage.SetObject("k", SettingsPreferences{EGameLanguages::ar_AE, true, false});
  EXPECT_EQ(storage.GetString("k"), R"({"Language":7,"IsMusicEnabled":true,"IsSfxEnabled":false})");
  EXPECT_EQ(storage.GetObject<SettingsPreferences>("k"),
            (SettingsPreferences{EGameLanguages::ar_AE, true, false}));

  prefs_->SetInt("int", 5);  // an integer key is not text
  // HasKey looks at presence only, so it can be true while GetString still returns the fallback.
  EXPECT_TRUE(storage.HasKey("int"));
  EXPECT_EQ(storage.GetString("int", "d"), "d");
}

TEST_F(PlayerPreferencesTest, InstallerBindsOneStorageOverTheEnginesStore) {
  // Set before the storage is resolved, as the installer binds it over the engine's current store.
  engine::Preferences::SetInstance(prefs_.get());
  di::Container container;
  di::Install<PlayerPrefStorageInstaller>(container);
  auto storage = container.Resolve<ILocalStorage>();
  // Resolving twice gives the same pointer, so users of the container share one storage.
  EXPECT_EQ(storage, container.Resolve<ILocalStorage>());
  storage->SetString("GuestIdStoreKey", "g-1");
  EXPECT_EQ(prefs_->GetString("GuestIdStoreKey"), "g-1");
  // Unset before the fixture destroys prefs_, so the engine is not left with a dangling pointer.
  engine::Preferences::SetInstance(nullptr);
}

TEST(JsonSerializerTest, FromJsonNeverThrows) {
  EngineJsonAdapter json;
  std::string error;
  EXPECT_EQ(json.FromJson<GameplayPreferences>("{\"GameSpeed\":2}"),
            GameplayPreferences{EGameSpeed::DOUBLE});
  // Speeds run from 0 (PAUSED) to 3 (QUAD), so 4 parses as JSON but is refused as a value, and the
  // error names the member at fault.
  EXPECT_EQ(json.FromJson<GameplayPreferences>("{\"GameSpeed\":4}", &error), std::nullopt);
  EXPECT_NE(error.find("GameSpeed"), std::string::npos);
  EXPECT_EQ(json.FromJson<GameplayPreferences>("nope", &error), std::nullopt);
  EXPECT_EQ(json.ToJson(GameplayPreferences{EGameSpeed::PAUSED}), "{\"GameSpeed\":0}");
}

}  // namespace
}  // namespace zq
