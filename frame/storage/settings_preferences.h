// SettingsPreferences: the player's saved settings (language, music and sound effects), stored
// as JSON under "settingsPrefKey": {"Language":0,"IsMusicEnabled":true,"IsSfxEnabled":true}.
#pragma once

#include <nlohmann/json.hpp>

#include "frame/localization/e_game_languages.h"

namespace zq {

struct SettingsPreferences {
  EGameLanguages Language = EGameLanguages::en_GB;
  bool IsMusicEnabled = true;
  bool IsSfxEnabled = true;

  friend bool operator==(const SettingsPreferences&, const SettingsPreferences&) = default;
};

void to_json(nlohmann::ordered_json& j, const SettingsPreferences& value);
void from_json(const nlohmann::ordered_json& j, SettingsPreferences& value);

}  // namespace zq
