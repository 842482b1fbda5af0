/*
 * Parses the logger's JSON settings into a list of entries, tolerating bad details but not a bad
 * outline. Text that is no JSON object, or an entry list that is no array, fails with a reason; a
 * wrong or missing field inside an entry just takes its default.
 */
#include "frame/logging/logger_settings.h"

#include <nlohmann/json.hpp>

namespace zq {
namespace {

// Values outside 0..1 pass through here; the logger clamps them when it writes the colour.
float Channel(const nlohmann::json& value) {
  return value.is_number() ? value.get<float>() : 1.f;
}

// Channels not given stay 1: [0.5, 0] reads as r 0.5, g 0, b 1, a 1.
LoggerColor ReadColor(const nlohmann::json& color) {
  LoggerColor result;
  if (color.is_array()) {
    if (color.size() > 0) result.r = Channel(color[0]);
    if (color.size() > 1) result.g = Channel(color[1]);
    if (color.size() > 2) result.b = Channel(color[2]);
    if (color.size() > 3) result.a = Channel(color[3]);
  } else if (color.is_object()) {
    // The default is a json value so that a channel of any type comes back unconverted for Channel
    // to judge; a float default would make a string channel throw.
    result.r = Channel(color.value("r", nlohmann::json(1.f)));
    result.g = Channel(color.value("g", nlohmann::json(1.f)));
    result.b = Channel(color.value("b", nlohmann::json(1.f)));
    result.a = Channel(color.value("a", nlohmann::json(1.f)));
  }
  return result;
}

// Only a JSON true enables a level; 1, "true" or a missing key reads as false.
bool Flag(const nlohmann::json& entry, const char* key) {
  auto it = entry.find(key);
  return it != entry.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace

std::optional<LoggerSettings> LoggerSettings::FromJson(std::string_view text, std::string* error) {
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded() || !root.is_object()) {
    if (error) *error = "not a JSON object";
    return std::nullopt;
  }
  LoggerSettings settings;
  auto entries = root.find("LoggerPropertiesEntries");
  // A missing list is a success with no entries, which leaves the logger silent without a warning.
  if (entries == root.end()) return settings;
  if (!entries->is_array()) {
    if (error) *error = "LoggerPropertiesEntries is not a list";
    return std::nullopt;
  }
  for (const nlohmann::json& entry : *entries) {
    LoggerPropertiesEntry parsed;
    if (entry.is_object()) {
      auto tag = entry.find("Tag");
      if (tag != entry.end() && tag->is_string()) parsed.Tag = tag->get<std::string>();
      auto color = entry.find("Color");
      if (color != entry.end()) parsed.Color = ReadColor(*color);
      parsed.Error = Flag(entry, "Error");
      parsed.Warning = Flag(entry, "Warning");
      parsed.Log = Flag(entry, "Log");
      parsed.Verbose = Flag(entry, "Verbose");
    }
    // An entry that is not an object still takes its place, so the ones after it keep their bit.
    settings.LoggerPropertiesEntries.push_back(std::move(parsed));
  }
  return settings;
}

}  // namespace zq
