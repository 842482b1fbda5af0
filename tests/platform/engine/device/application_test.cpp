/*
 * Exercises the process-wide settings held by Application and Device, and the mapping from locale
 * strings to SystemLanguage. That state is static, so the fixture resets both classes after each
 * test and gives each test its own temporary folder. Device ids are checked from two sides:
 * through the call that returns them and through the device_id file in the data folder.
 */
#include "platform/engine/device/application.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "platform/engine/log/log.h"

namespace {

using engine::Application;
using engine::Device;
using engine::SystemLanguage;

class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "zq_device_XXXXXX").string();
    // mkdtemp creates the folder and overwrites the six X characters in place, so the pattern has
    // to be a writable string, and dir is taken from it only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    // Without these resets the data path, version or cached id of one test would carry over into
    // the next.
    Application::Reset();
    Device::Reset();
    std::filesystem::remove_all(dir);
  }
  std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::string text;
    // getline drops the line ending, so a stored id compares equal with or without one. A missing
    // file gives an empty string.
    std::getline(in, text);
    return text;
  }
  std::filesystem::path dir;
};

TEST_F(ApplicationTest, DeviceIdIsStoredOncePerDataFolder) {
  Application::SetPersistentDataPath(dir / "a");
  const std::string id = Device::UniqueIdentifier();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(ReadFile(dir / "a" / "device_id"), id);
  // A later run (state reset) on the same folder reads the same id back.
  Device::Reset();
  EXPECT_EQ(Device::UniqueIdentifier(), id);
  // Device is not reset here, so the id has to follow the data folder: folder b gets a new one,
  // and going back to a gives the first one again.
  Application::SetPersistentDataPath(dir / "b");
  const std::string other = Device::UniqueIdentifier();
  EXPECT_NE(other, id);
  Application::SetPersistentDataPath(dir / "a");
  EXPECT_EQ(Device::UniqueIdentifier(), id);
}

TEST_F(ApplicationTest, MalformedDeviceIdIsReplacedAndLogged) {
  std::filesystem::create_directories(dir);
  // The temporary stream closes at the end of this statement, so the text is on disk before the id
  // is asked for.
  std::ofstream(dir / "device_id") << "not an id\n";
  Application::SetPersistentDataPath(dir);
  engine::Log::Capture log;
  const std::string id = Device::UniqueIdentifier();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "malformed"));
  EXPECT_EQ(ReadFile(dir / "device_id"), id);
}

TEST_F(ApplicationTest, DeviceIdWithoutDataFolderLastsForTheProcess) {
  // No data path is set: the fixture creates dir but does not hand it to Application.
  const std::string id = Device::UniqueIdentifier();
  EXPECT_EQ(Device::UniqueIdentifier(), id);
  EXPECT_EQ(id.size(), 32u);
}

TEST_F(ApplicationTest, OpenUrlIsRecordedAndLogged) {
  engine::Log::Capture log;
  Application::OpenURL("https://example.org/terms");
  Application::OpenURL("mailto:help@example.org");
  EXPECT_EQ(Application::OpenedUrls(),
            (std::vector<std::string>{"https://example.org/terms", "mailto:help@example.org"}));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "https://example.org/terms"));
  Application::ClearOpenedUrls();
  EXPECT_TRUE(Application::OpenedUrls().empty());
}

TEST_F(ApplicationTest, SettingsAndDefaults) {
  Application::SetVersion("2.3.1.456");
  Application::SetPlatform(engine::Platform::Android);
  Application::SetDebugBuild(true);
  Application::SetLanguage(SystemLanguage::German);
  Device::SetScreen(1536, 2048, 264);
  Device::SetSleepTimeout(Device::kNeverSleep);
  EXPECT_EQ(Application::Version(), "2.3.1.456");
  EXPECT_EQ(engine::PlatformName(Application::CurrentPlatform()), "Android");
  EXPECT_TRUE(Application::IsDebugBuild());
  EXPECT_EQ(Device::ScreenWidth(), 1536);
  EXPECT_EQ(Device::ScreenDpi(), 264.f);
  EXPECT_EQ(Device::SleepTimeout(), -1);
  // The values set above and checked again below differ from their defaults, so a setting that
  // survives Reset makes the test fail.
  Application::Reset();
  Device::Reset();
  EXPECT_EQ(Application::Version(), "0.1.0");
  EXPECT_EQ(Application::CurrentPlatform(), engine::Platform::Linux);
  EXPECT_FALSE(Application::IsDebugBuild());
  EXPECT_FALSE(Application::IsEditor());
  EXPECT_EQ(Application::Language(), SystemLanguage::English);
  EXPECT_TRUE(Application::PersistentDataPath().empty());
  EXPECT_EQ(Device::SleepTimeout(), Device::kSystemSetting);
  EXPECT_TRUE(Device::MultiTouchEnabled());
}

TEST(SystemLanguage, FromLocale) {
  // The part before the territory, encoding or modifier decides, whatever its case: "EN_gb" gives
  // English. "C", "POSIX", an empty string and an unlisted code give Unknown.
  const std::pair<const char*, SystemLanguage> cases[] = {
      {"de_DE.UTF-8", SystemLanguage::German}, {"pt_BR", SystemLanguage::Portuguese},
      {"es", SystemLanguage::Spanish},         {"EN_gb", SystemLanguage::English},
      {"fr_FR@euro", SystemLanguage::French},  {"nn_NO", SystemLanguage::Norwegian},
      {"C", SystemLanguage::Unknown},          {"POSIX", SystemLanguage::Unknown},
      {"", SystemLanguage::Unknown},           {"xx_YY", SystemLanguage::Unknown},
  };
  for (const auto& [locale, language] : cases) {
    EXPECT_EQ(engine::SystemLanguageFromLocale(locale), language) << locale;
  }
  EXPECT_EQ(engine::SystemLanguageName(SystemLanguage::Russian), "Russian");
}

}  // namespace
