// GameplayPreferences: the player's match speed, stored as JSON under "gameplayPrefKey":
// {"GameSpeed":3}.
#pragma once

#include "base/json/field_list.h"
#include "frame/storage/e_game_speed.h"

namespace zq {

struct GameplayPreferences {
  EGameSpeed GameSpeed = EGameSpeed::PAUSED;

  GameplayPreferences Clone() const { return *this; }
  friend bool operator==(const GameplayPreferences&, const GameplayPreferences&) = default;

  BASE_JSON_FIELDS(GameplayPreferences, BASE_JSON_FIELD(GameSpeed))
};

}  // namespace zq
