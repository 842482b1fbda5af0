// EGameSpeed: the match playback speed. The gameplay preferences store the chosen one, the
// player's unlocks the highest one the match may use.
#pragma once

#include <cstdint>

namespace zq {

enum class EGameSpeed : int32_t { PAUSED = 0, NORMAL = 1, DOUBLE = 2, QUAD = 3 };

inline constexpr int32_t kGameSpeedCount = 4;
// Read from JSON, a speed must be one of the four.
constexpr int32_t JsonEnumCount(EGameSpeed) {
  return kGameSpeedCount;
}

}  // namespace zq
