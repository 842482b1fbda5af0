/*
 * Converts the settings record to and from a JSON object, with the language written as its enum
 * number; ordered_json keeps the keys in the order they are assigned.
 */
#include "frame/storage/settings_preferences.h"

#include "frame/storage/internal/json_fields.h"

namespace zq {

void to_json(nlohmann::ordered_json& j, const SettingsPreferences& value) {
  j = nlohmann::ordered_json::object();
  j["Language"] = static_cast<int32_t>(value.Language);
  j["IsMusicEnabled"] = value.IsMusicEnabled;
  j["IsSfxEnabled"] = value.IsSfxEnabled;
}

void from_json(const nlohmann::ordered_json& j, SettingsPreferences& value) {
  internal::RequireObject(j);
  // The three reads fill a copy that is assigned only at the end, so an exception midway cannot
  // leave value half updated.
  SettingsPreferences read = value;
  internal::ReadEnum(j, "Language", kGameLanguagesCount, read.Language);
  internal::ReadBool(j, "IsMusicEnabled", read.IsMusicEnabled);
  internal::ReadBool(j, "IsSfxEnabled", read.IsSfxEnabled);
  value = read;
}

}  // namespace zq
