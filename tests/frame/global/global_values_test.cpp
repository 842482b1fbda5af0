/*
 * Checks the global settings: the server environment, the title ids, the settings file, the
 * version check and the platform name. Most of these values are static and shared by the whole
 * process, so the fixture puts them back after each test. A title id is looked up in the process
 * environment first, then in the loaded settings, then among the built-in defaults. Values that
 * cannot be used, such as a saved server out of range, give an empty result.
 */
#include "frame/global/global_values.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "frame/global/app_settings.h"
#include "frame/global/runtime_contants.h"
#include "platform/engine/device/application.h"
#include "platform/engine/prefs/preferences.h"
#include "tests/frame/utils/log_lines.h"

namespace zq {
namespace {

class GlobalValuesTest : public ::testing::Test {
 protected:
  // Without these resets a title id, version or platform set by one test would still be in force
  // in the next.
  void TearDown() override {
    GlobalValues::Settings::ResetForTesting();
    RuntimeContants::ResetForTesting();
    AppSettings::Reset();
    engine::Application::Reset();
    unsetenv("ZQ_TITLEID_PRO");
  }
  // Collects log lines, so that tests can check both what is logged and what must stay out of the
  // log.
  testing_support::LogLines log_;
};

TEST_F(GlobalValuesTest, EnvironmentsAndTheirNames) {
  EXPECT_EQ(GlobalValues::Settings::ServerEnvironment(), EServerEnvironment::Pro);
  EXPECT_EQ(EServerEnvironmentName(EServerEnvironment::ReleaseCandidate), "ReleaseCandidate");
  EXPECT_EQ(EServerEnvironmentName(EServerEnvironment::Dev3), "Dev3");
  // Numbers without a member print as digits, while ServerEnvironmentFromInt refuses them; the
  // valid range is 0 to 11.
  EXPECT_EQ(EServerEnvironmentName(static_cast<EServerEnvironment>(12)), "12");
  EXPECT_EQ(ServerEnvironmentFromInt(11), EServerEnvironment::Pro);
  EXPECT_EQ(ServerEnvironmentFromInt(12), std::nullopt);
  EXPECT_EQ(ServerEnvironmentFromInt(-1), std::nullopt);
}

TEST_F(GlobalValuesTest, TitleIdsComeFromSettingsWithDefaultsAndEnvironmentOverrides) {
  const auto ids = RuntimeContants::TITLE_IDS();
  ASSERT_EQ(ids.size(), 12u);
  // Each id has three to five characters, made up of digits and the capital letters A to F.
  for (const auto& [environment, id] : ids) {
    EXPECT_GE(id.size(), 3u);
    EXPECT_LE(id.size(), 5u);
    EXPECT_EQ(id.find_first_not_of("0123456789ABCDEF"), std::string::npos) << id;
  }
  // With no developer option, logins use the production id.
  const std::string pro = RuntimeContants::TitleId(GlobalValues::Settings::ServerEnvironment());
  EXPECT_EQ(pro, RuntimeContants::DefaultTitleId(EServerEnvironment::Pro));

  ASSERT_TRUE(AppSettings::LoadFromText(R"({"titleId.Pro": "ABC12", "titleId.Qa1": "77F"})"));
  EXPECT_EQ(RuntimeContants::TitleId(EServerEnvironment::Pro), "ABC12");
  EXPECT_EQ(RuntimeContants::TitleId(EServerEnvironment::Qa1), "77F");

  // The process environment wins over the "ABC12" loaded from the settings just before.
  setenv("ZQ_TITLEID_PRO", "E1E1", 1);
  EXPECT_EQ(RuntimeContants::TitleId(EServerEnvironment::Pro), "E1E1");
  // The variable's name comes from the key: capitals, the dot as an underscore, and ZQ_ in front.
  EXPECT_EQ(AppSettings::EnvironmentName("titleId.Pro"), "ZQ_TITLEID_PRO");
}

TEST_F(GlobalValuesTest, SettingsFileInTheDataFolderNeverLogsValues) {
  const auto folder = std::filesystem::path(::testing::TempDir()) / "zq_app_settings_test";
  std::filesystem::create_directories(folder);
  { std::ofstream(folder / "settings.json") << R"({"sdk.key": "s3cr3t-value", "count": 5})"; }
  ASSERT_TRUE(AppSettings::Load(folder));
  EXPECT_EQ(AppSettings::Get("sdk.key"), "s3cr3t-value");
  EXPECT_EQ(AppSettings::Find("count"), std::nullopt);  // not text: ignored, logged by key
  EXPECT_TRUE(log_.Contains("count"));

  { std::ofstream(folder / "settings.json") << R"({"sdk.key": "s3cr3t-value", )"; }
  // The text breaks off in the middle, so loading fails. The value from the first load is gone as
  // well, and the lookup below gives its default.
  EXPECT_FALSE(AppSettings::Load(folder));
  EXPECT_EQ(AppSettings::Get("sdk.key", "default"), "default");
  // Neither the good nor the broken file may bring the value into the log; a parse error that
  // quoted its input would fail here.
  EXPECT_EQ(log_.All().find("s3cr3t"), std::string::npos);

  std::filesystem::remove_all(folder);
  EXPECT_TRUE(AppSettings::Load(folder));  // no file: defaults, not an error
}

TEST_F(GlobalValuesTest, CompatibilityCheckComparesVersionNumbers) {
  struct Case {
    std::string client;
    std::string minimum;
    RuntimeContants::EClientCompatibilityVersion expected;
  };
  using E = RuntimeContants::EClientCompatibilityVersion;
  // Parts compare as numbers, so 1.10.0 is above 1.9.0 although it sorts lower as text. A fourth
  // part such as 456 does no harm, and an empty minimum lets any version here pass. A minimum of
  // two parts or of letters gives TOO_LOW, and so does a client version of two parts, even against
  // 0.0.1.
  const std::vector<Case> cases = {
      {"1.2.3", "1.2.3", E::OK},    {"1.2.4", "1.2.3", E::OK},  {"1.2.2", "1.2.3", E::TOO_LOW},
      {"2.0.0", "1.99.99", E::OK},  {"1.10.0", "1.9.0", E::OK}, {"2.3.1.456", "2.3.1", E::OK},
      {"1.2.3", "1.2", E::TOO_LOW}, {"1.2.3", "", E::OK},       {"1.2.3", "a.b.c", E::TOO_LOW},
      {"1.2", "0.0.1", E::TOO_LOW},
  };
  for (const Case& c : cases) {
    engine::Application::SetVersion(c.client);
    RuntimeContants::SetCompatibilityVersions(c.minimum);
    EXPECT_EQ(RuntimeContants::ClientServerCompatibility(), c.expected)
        << c.client << " vs " << c.minimum;
    EXPECT_EQ(RuntimeContants::MinVersion(), c.minimum);
    EXPECT_EQ(RuntimeContants::ClientVersion(), c.client);
  }
}

TEST_F(GlobalValuesTest, SavedServerCountsOnlyInDebugBuildsAndOnlyForMembers) {
  auto prefs = engine::Preferences::InMemory();
  // Set first because the saved server is read in debug builds only; otherwise the cases below
  // would be empty for that reason alone.
  engine::Application::SetDebugBuild(true);
  EXPECT_EQ(GlobalValues::Settings::ReadSavedServerEnvironment(*prefs), std::nullopt);  // absent

  prefs->SetInt("savedServer", 9);
  EXPECT_EQ(GlobalValues::Settings::ReadSavedServerEnvironment(*prefs), EServerEnvironment::Qa1);

  // 12 is the first number past the last member; all three are refused rather than cast to the
  // enum.
  for (int32_t bad : {12, -1, 1000}) {
    prefs->SetInt("savedServer", bad);
    EXPECT_EQ(GlobalValues::Settings::ReadSavedServerEnvironment(*prefs), std::nullopt) << bad;
  }
  // The value has to be stored as a number; even the name of a real member is not accepted as
  // text.
  prefs->SetString("savedServer", "Pro");
  EXPECT_EQ(GlobalValues::Settings::ReadSavedServerEnvironment(*prefs), std::nullopt);
  EXPECT_TRUE(log_.Contains("Saved server environment ignored"));

  // 3 is a valid member, so the empty result can only come from the build not being a debug one.
  prefs->SetInt("savedServer", 3);
  engine::Application::SetDebugBuild(false);
  EXPECT_EQ(GlobalValues::Settings::ReadSavedServerEnvironment(*prefs), std::nullopt);
}

TEST_F(GlobalValuesTest, PlatformNameForAnalytics) {
  engine::Application::SetPlatform(engine::Platform::Android);
  EXPECT_EQ(MarventoApplication::Platform(), "Android");
  engine::Application::SetPlatform(engine::Platform::IOS);
  EXPECT_EQ(MarventoApplication::Platform(), "iOS");
  // This constant does not follow the platform set at run time: it reads "Android" even while the
  // platform is iOS.
  EXPECT_EQ(RuntimeContants::PlatformName, "Android");
}

}  // namespace
}  // namespace zq
