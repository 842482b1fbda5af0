/*
 * Holds the application's and the device's settings in two process-wide structs that the static
 * accessors read and write; nothing here asks the operating system for them. The in-class
 * initialisers are the defaults, and each Reset puts them back by assigning a fresh struct. The
 * device id is the one value with work behind it: it is read from, or created in, the persistent
 * data folder on request, then cached until the folder changes or Device::Reset runs. So the data
 * path has to be set before asking for an id that should outlast the process.
 */
#include "platform/engine/device/application.h"

#include <array>
#include <cctype>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

#include "platform/engine/log/log.h"

namespace engine {
namespace {

struct AppState {
  std::string version = "0.1.0";
  std::string productName = "zq-client";
  engine::Platform platform = engine::Platform::Linux;
  bool debugBuild = false;
  bool editor = false;
  engine::SystemLanguage language = engine::SystemLanguage::English;
  std::filesystem::path dataPath;
  std::vector<std::string> openedUrls;
};

struct DeviceState {
  int32_t width = 1080;
  int32_t height = 1920;
  float dpi = 440;
  int32_t sleepTimeout = Device::kSystemSetting;
  bool multiTouch = true;
  // Tells a cached id from none yet: idFolder starts empty, which equals an unset data path, so
  // comparing folders alone would hand out the empty id.
  bool idRead = false;
  std::filesystem::path idFolder;
  std::string id;
};

// Built on the first call, so other static initialisers may use it whatever order they run in.
// Reset overwrites the contents; the object itself stays the same.
AppState& App() {
  static AppState state;
  return state;
}

DeviceState& Dev() {
  static DeviceState state;
  return state;
}

struct LanguageEntry {
  SystemLanguage language;
  std::string_view name;
  std::string_view code;
};

// Searched in both directions: SystemLanguageName by language, SystemLanguageFromLocale by code.
// Codes must be lowercase, since the locale's code is lowercased before the comparison.
constexpr std::array<LanguageEntry, 25> kLanguages{{
    {SystemLanguage::Unknown, "Unknown", ""},         {SystemLanguage::Arabic, "Arabic", "ar"},
    {SystemLanguage::Catalan, "Catalan", "ca"},       {SystemLanguage::Chinese, "Chinese", "zh"},
    {SystemLanguage::Czech, "Czech", "cs"},           {SystemLanguage::Danish, "Danish", "da"},
    {SystemLanguage::Dutch, "Dutch", "nl"},           {SystemLanguage::English, "English", "en"},
    {SystemLanguage::Finnish, "Finnish", "fi"},       {SystemLanguage::French, "French", "fr"},
    {SystemLanguage::German, "German", "de"},         {SystemLanguage::Greek, "Greek", "el"},
    {SystemLanguage::Hungarian, "Hungarian", "hu"},   {SystemLanguage::Italian, "Italian", "it"},
    {SystemLanguage::Japanese, "Japanese", "ja"},     {SystemLanguage::Korean, "Korean", "ko"},
    {SystemLanguage::Norwegian, "Norwegian", "nb"},   {SystemLanguage::Polish, "Polish", "pl"},
    {SystemLanguage::Portuguese, "Portuguese", "pt"}, {SystemLanguage::Romanian, "Romanian", "ro"},
    {SystemLanguage::Russian, "Russian", "ru"},       {SystemLanguage::Spanish, "Spanish", "es"},
    {SystemLanguage::Swedish, "Swedish", "sv"},       {SystemLanguage::Turkish, "Turkish", "tr"},
    {SystemLanguage::Ukrainian, "Ukrainian", "uk"},
}};

bool IsDeviceId(const std::string& text) {
  if (text.size() != 32) return false;
  for (char c : text) {
    // isxdigit accepts A to F as well, so uppercase is refused separately. The casts keep negative
    // char values out of the ctype functions, where they are undefined.
    if (!std::isxdigit(static_cast<unsigned char>(c)) ||
        std::isupper(static_cast<unsigned char>(c)))
      return false;
  }
  return true;
}

std::string NewDeviceId() {
  std::random_device source;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  for (int i = 0; i < 4; ++i) {
    // Each draw gives four bytes, lowest first, high digit before low: 0x12345678 becomes
    // "78563412". Four draws make the 32 digits IsDeviceId demands.
    uint32_t bits = source();
    for (int j = 0; j < 4; ++j) {
      id += kHex[(bits >> 4) & 0xF];
      id += kHex[bits & 0xF];
      bits >>= 8;
    }
  }
  return id;
}

std::string ReadOrCreateDeviceId(const std::filesystem::path& folder) {
  if (folder.empty()) return NewDeviceId();
  const std::filesystem::path file = folder / "device_id";
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) {
    // A file that cannot be opened leaves the text empty, so it fails the check like a malformed
    // one and is replaced too.
    std::ifstream in(file);
    std::string text;
    std::getline(in, text);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    if (IsDeviceId(text)) return text;
    Log::Warning("Device id file " + file.string() + " is malformed; a new id replaces it");
  }
  std::string id = NewDeviceId();
  std::filesystem::create_directories(folder, ec);
  // Written beside the target and renamed over it, so that device_id is not left half written if
  // the process stops midway.
  const std::filesystem::path temp = folder / "device_id.tmp";
  {
    // The block ends before the rename so that the stream is closed by then; the flush brings a
    // write failure out while it can still be handled.
    std::ofstream out(temp, std::ios::trunc);
    out << id << '\n';
    out.flush();
    if (!out) {
      Log::Error("Cannot write the device id to " + temp.string() +
                 "; the id lasts for this run only");
      return id;
    }
  }
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    Log::Error("Cannot store the device id in " + file.string() + ": " + ec.message());
  }
  return id;
}

}  // namespace

std::string_view PlatformName(Platform platform) {
  switch (platform) {
    case Platform::Linux:
      return "Linux";
    case Platform::Windows:
      return "Windows";
    case Platform::MacOS:
      return "MacOS";
    case Platform::Android:
      return "Android";
    case Platform::IOS:
      return "IOS";
  }
  return "Linux";
}

std::string_view SystemLanguageName(SystemLanguage language) {
  for (const auto& entry : kLanguages) {
    if (entry.language == language) return entry.name;
  }
  return "Unknown";
}

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
  // Without a separator the search gives npos and substr takes the whole text; "pt_BR" gives "pt",
  // "zh-Hans" gives "zh".
  const size_t end = locale.find_first_of("_.@-");
  std::string code(locale.substr(0, end));
  for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The table lists Norwegian under one code, so its two other codes are folded into that.
  if (code == "no" || code == "nn") code = "nb";
  if (code.empty()) return SystemLanguage::Unknown;
  for (const auto& entry : kLanguages) {
    if (entry.code == code) return entry.language;
  }
  return SystemLanguage::Unknown;
}

void Application::Reset() {
  App() = AppState();
}

const std::string& Application::Version() {
  return App().version;
}
void Application::SetVersion(std::string version) {
  App().version = std::move(version);
}
const std::string& Application::ProductName() {
  return App().productName;
}
void Application::SetProductName(std::string name) {
  App().productName = std::move(name);
}
Platform Application::CurrentPlatform() {
  return App().platform;
}
void Application::SetPlatform(engine::Platform platform) {
  App().platform = platform;
}
bool Application::IsDebugBuild() {
  return App().debugBuild;
}
void Application::SetDebugBuild(bool debug) {
  App().debugBuild = debug;
}
bool Application::IsEditor() {
  return App().editor;
}
void Application::SetEditor(bool editor) {
  App().editor = editor;
}
SystemLanguage Application::Language() {
  return App().language;
}
void Application::SetLanguage(engine::SystemLanguage language) {
  App().language = language;
}

const std::filesystem::path& Application::PersistentDataPath() {
  return App().dataPath;
}
void Application::SetPersistentDataPath(std::filesystem::path path) {
  App().dataPath = std::move(path);
}

void Application::OpenURL(std::string_view url) {
  App().openedUrls.emplace_back(url);
  Log::Info("Open URL: " + std::string(url));
}
const std::vector<std::string>& Application::OpenedUrls() {
  return App().openedUrls;
}
void Application::ClearOpenedUrls() {
  App().openedUrls.clear();
}

// Clearing idRead makes the next UniqueIdentifier read the folder's file again, or make a
// different id when no folder is set.
void Device::Reset() {
  Dev() = DeviceState();
}

// The reference points at the cached string, so a later folder change or Reset alters what its
// holder sees; copy it to keep the value.
const std::string& Device::UniqueIdentifier() {
  DeviceState& d = Dev();
  const std::filesystem::path& folder = Application::PersistentDataPath();
  if (!d.idRead || d.idFolder != folder) {
    d.id = ReadOrCreateDeviceId(folder);
    d.idFolder = folder;
    d.idRead = true;
  }
  return d.id;
}

int32_t Device::ScreenWidth() {
  return Dev().width;
}
int32_t Device::ScreenHeight() {
  return Dev().height;
}
float Device::ScreenDpi() {
  return Dev().dpi;
}
void Device::SetScreen(int32_t width, int32_t height, float dpi) {
  DeviceState& d = Dev();
  d.width = width;
  d.height = height;
  d.dpi = dpi;
}

int32_t Device::SleepTimeout() {
  return Dev().sleepTimeout;
}
void Device::SetSleepTimeout(int32_t timeout) {
  Dev().sleepTimeout = timeout;
}
bool Device::MultiTouchEnabled() {
  return Dev().multiTouch;
}
void Device::SetMultiTouchEnabled(bool enabled) {
  Dev().multiTouch = enabled;
}

}  // namespace engine
