// AppSettings: the deployment settings of the client: keys, tokens and ids that differ between
// deployments (backend title ids, SDK keys, access tokens). They are read from the settings file
// "settings.json" in the data folder, a flat JSON object of text values, and each can be
// overridden by an environment variable named after its key: "ZQ_" followed by the key in upper
// case with every character that is not a letter or a digit as "_" (the key "titleId.Pro" is
// overridden by ZQ_TITLEID_PRO).
//
//   zq::AppSettings::Load(engine::Application::PersistentDataPath());   // the app, at start-up
//   std::string key = zq::AppSettings::Get("analytics.devKey", "built-in default");
//
// Values are secrets or deployment data: nothing here ever logs a value, only keys and reasons.
// A missing, unreadable or malformed file leaves the defaults in place (logged). Main thread
// only.
//
// Not for: player preferences (those are in ILocalStorage) or tuning data (configuration assets).
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace zq {

class AppSettings {
 public:
  static constexpr std::string_view kFileName = "settings.json";

  // Replaces the file values with those of folder/settings.json. Returns false when the file
  // exists but cannot be read as a JSON object (the file values are then empty); a missing
  // file is not an error.
  static bool Load(const std::filesystem::path& folder);
  // Reads the JSON object text directly (tests, embedded settings). Same rules as Load.
  static bool LoadFromText(std::string_view jsonText);

  // The environment variable's value when set, else the file's value, else nothing.
  static std::optional<std::string> Find(std::string_view key);
  static std::string Get(std::string_view key, std::string_view defaultValue = {});

  // Sets a value as if it came from the file (the app's command line, tests).
  static void Set(std::string_view key, std::string value);
  // Forgets every file value.
  static void Reset();

  // The environment variable that overrides `key`.
  static std::string EnvironmentName(std::string_view key);
};

}  // namespace zq
