// SettingsPreferences: the player's saved settings (language, music and sound effects), stored
// as JSON under "settingsPrefKey": {"Language":0,"IsMusicEnabled":true,"IsSfxEnabled":true}.
#pragma once

#include "base/json/field_list.h"
#include "frame/localization/e_game_languages.h"

namespace zq {

struct SettingsPreferences {
  EGameLanguages Language = EGameLanguages::en_GB;
  bool IsMusicEnabled = true;
  bool IsSfxEnabled = true;

  friend bool operator==(const SettingsPreferences&, const SettingsPreferences&) = default;

  BASE_JSON_FIELDS(SettingsPreferences, BASE_JSON_FIELD(Language), BASE_JSON_FIELD(IsMusicEnabled),
                   BASE_JSON_FIELD(IsSfxEnabled))
};

}  // namespace zq
