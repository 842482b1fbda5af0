/*
 * Keeps one process-wide table of text settings and answers lookups from it, with environment
 * variables taking precedence. Both loaders empty the table before filling it, so a value put in
 * by Set survives only if it comes after the load. Find asks the environment on each call and then
 * the table, and Get falls back to the caller's default.
 */
#include "frame/global/app_settings.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "frame/logging/logger_util.h"

namespace zq {
namespace {

// Built on first call, so it can be used during static initialisation. The transparent std::less<>
// lets Find pass a string_view without building a string.
std::map<std::string, std::string, std::less<>>& Values() {
  static std::map<std::string, std::string, std::less<>> values;
  return values;
}

}  // namespace

bool AppSettings::Load(const std::filesystem::path& folder) {
  Values().clear();
  if (folder.empty()) return true;
  const std::filesystem::path file = folder / kFileName;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return true;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    LoggerUtil::LogError(LoggerTags::Default, "Settings file {0} cannot be read", file.string());
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  return LoadFromText(text.str());
}

bool AppSettings::LoadFromText(std::string_view jsonText) {
  Values().clear();
  // With exceptions off, malformed text comes back as a discarded value, which the next test
  // catches.
  nlohmann::json json = nlohmann::json::parse(jsonText, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    LoggerUtil::LogError(LoggerTags::Default,
                         "Settings file is not a JSON object; built-in defaults apply");
    return false;
  }
  for (auto it = json.begin(); it != json.end(); ++it) {
    if (!it.value().is_string()) {
      LoggerUtil::LogWarning(LoggerTags::Default, "Setting {0} ignored: its value is not text",
                             it.key());
      continue;
    }
    Values()[it.key()] = it.value().get<std::string>();
  }
  return true;
}

std::optional<std::string> AppSettings::Find(std::string_view key) {
  const std::string env = EnvironmentName(key);
  // A variable that is set but empty still counts as a value, so it hides both the table entry and
  // Get's default.
  if (const char* value = std::getenv(env.c_str())) return std::string(value);
  auto it = Values().find(key);
  if (it != Values().end()) return it->second;
  return std::nullopt;
}

std::string AppSettings::Get(std::string_view key, std::string_view defaultValue) {
  std::optional<std::string> value = Find(key);
  return value ? *value : std::string(defaultValue);
}

void AppSettings::Set(std::string_view key, std::string value) {
  Values()[std::string(key)] = std::move(value);
}

void AppSettings::Reset() {
  Values().clear();
}

std::string AppSettings::EnvironmentName(std::string_view key) {
  std::string name = "ZQ_";
  for (char c : key) {
    // isalnum and toupper are undefined for negative char values, hence the cast.
    const auto u = static_cast<unsigned char>(c);
    name.push_back(std::isalnum(u) ? static_cast<char>(std::toupper(u)) : '_');
  }
  return name;
}

}  // namespace zq
