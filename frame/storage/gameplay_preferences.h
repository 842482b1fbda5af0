// GameplayPreferences: the player's match speed, stored as JSON under "gameplayPrefKey":
// {"GameSpeed":3}.
#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

namespace zq {

enum class EGameSpeed : int32_t { PAUSED = 0, NORMAL = 1, DOUBLE = 2, QUAD = 3 };

inline constexpr int32_t kGameSpeedCount = 4;

struct GameplayPreferences {
  EGameSpeed GameSpeed = EGameSpeed::PAUSED;

  GameplayPreferences Clone() const { return *this; }
  friend bool operator==(const GameplayPreferences&, const GameplayPreferences&) = default;
};

void to_json(nlohmann::ordered_json& j, const GameplayPreferences& value);
void from_json(const nlohmann::ordered_json& j, GameplayPreferences& value);

}  // namespace zq
