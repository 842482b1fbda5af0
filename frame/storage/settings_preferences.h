// SettingsPreferences: the player's saved settings (language, music and sound effects).
#pragma once

#include "frame/localization/e_game_languages.h"

namespace zq {

struct SettingsPreferences {
  EGameLanguages Language = EGameLanguages::en_GB;
  bool IsMusicEnabled = true;
  bool IsSfxEnabled = true;

  friend bool operator==(const SettingsPreferences&, const SettingsPreferences&) = default;
};

}  // namespace zq
