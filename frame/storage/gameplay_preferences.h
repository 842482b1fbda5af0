// GameplayPreferences: the player's match speed, stored as JSON under "gameplayPrefKey":
// {"GameSpeed":3}.
#pragma once

#include <cstdint>

#include "base/json/field_list.h"

namespace zq {

enum class EGameSpeed : int32_t { PAUSED = 0, NORMAL = 1, DOUBLE = 2, QUAD = 3 };

inline constexpr int32_t kGameSpeedCount = 4;
// Read from JSON, a speed must be one of the four.
constexpr int32_t JsonEnumCount(EGameSpeed) {
  return kGameSpeedCount;
}

struct GameplayPreferences {
  EGameSpeed GameSpeed = EGameSpeed::PAUSED;

  GameplayPreferences Clone() const { return *this; }
  friend bool operator==(const GameplayPreferences&, const GameplayPreferences&) = default;

  BASE_JSON_FIELDS(GameplayPreferences, BASE_JSON_FIELD(GameSpeed))
};

}  // namespace zq
