// Application and device information the game reads from the platform: version, product name,
// platform, build kind, system language, data folder, device id, screen and sleep settings, and
// opening URLs.
//
// Process-wide values, set once by the app at start-up (and by tests); Reset() restores the
// defaults. Main thread only.
//
//   engine::Application::SetVersion("2.3.1.456");
//   engine::Application::SetPersistentDataPath(dataDir);
//   std::string id = engine::Device::UniqueIdentifier();   // stable for that data folder
//
// Not for: game settings (those live in engine::Preferences).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class Platform : int32_t { Linux, Windows, MacOS, Android, IOS };
std::string_view PlatformName(Platform platform);  // "Linux", "Windows", "MacOS", "Android", "IOS"

enum class SystemLanguage : int32_t {
  Unknown,
  Arabic,
  Catalan,
  Chinese,
  Czech,
  Danish,
  Dutch,
  English,
  Finnish,
  French,
  German,
  Greek,
  Hungarian,
  Italian,
  Japanese,
  Korean,
  Norwegian,
  Polish,
  Portuguese,
  Romanian,
  Russian,
  Spanish,
  Swedish,
  Turkish,
  Ukrainian,
};
std::string_view SystemLanguageName(SystemLanguage language);  // "English", ...
// From a POSIX locale such as "de_DE.UTF-8" or "pt_BR" (language code before '_' or '.');
// Unknown for "C", "POSIX", empty or an unlisted code.
SystemLanguage SystemLanguageFromLocale(std::string_view locale);

class Application {
 public:
  // Defaults: version "0.1.0", product "zq-client", Linux, release build, not the editor,
  // English, no data folder.
  static void Reset();

  static const std::string& Version();
  static void SetVersion(std::string version);
  static const std::string& ProductName();
  static void SetProductName(std::string name);
  static engine::Platform CurrentPlatform();
  static void SetPlatform(engine::Platform platform);
  static bool IsDebugBuild();
  static void SetDebugBuild(bool debug);
  static bool IsEditor();
  static void SetEditor(bool editor);
  static engine::SystemLanguage Language();
  static void SetLanguage(engine::SystemLanguage language);

  // The folder kept between runs (preferences, caches, device id); empty when none is set.
  static const std::filesystem::path& PersistentDataPath();
  static void SetPersistentDataPath(std::filesystem::path path);

  // Asks the system to open the address. Headless, it is logged and recorded for tests.
  static void OpenURL(std::string_view url);
  static const std::vector<std::string>& OpenedUrls();
  static void ClearOpenedUrls();
};

class Device {
 public:
  static constexpr int32_t kNeverSleep = -1;
  static constexpr int32_t kSystemSetting = -2;

  // Defaults: 1080 x 1920 at 440 dpi, sleep timeout kSystemSetting, multi-touch on; also
  // forgets the device id read for the current data folder.
  static void Reset();

  // 32 lowercase hexadecimal digits, made once per data folder and stored there in the file
  // "device_id"; without a data folder, made once per process. An unreadable or malformed
  // stored id is replaced by a new one (logged).
  static const std::string& UniqueIdentifier();

  static int32_t ScreenWidth();
  static int32_t ScreenHeight();
  static float ScreenDpi();  // 0 when unknown
  static void SetScreen(int32_t width, int32_t height, float dpi);

  // Seconds before the screen dims, or kNeverSleep / kSystemSetting.
  static int32_t SleepTimeout();
  static void SetSleepTimeout(int32_t timeout);

  static bool MultiTouchEnabled();
  static void SetMultiTouchEnabled(bool enabled);
};

}  // namespace engine
