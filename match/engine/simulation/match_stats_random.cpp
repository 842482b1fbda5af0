/*
 * Draws uniform floats and integers from one Mersenne Twister engine, which Default creates on
 * first use and then shares.
 */
#include "match/engine/simulation/match_stats_random.h"

namespace zq {

MatchStatsRandom& MatchStatsRandom::Default() {
  static StdMatchStatsRandom source;
  return source;
}

StdMatchStatsRandom::StdMatchStatsRandom() : engine_(std::random_device{}()) {}

float StdMatchStatsRandom::Range(float min, float max) {
  if (!(min < max)) return min;
  float f = static_cast<float>(engine_() & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
  return (max - min) * f + min;
}

int32_t StdMatchStatsRandom::Range(int32_t min, int32_t max) {
  if (min == max) return min;
  if (min < max) {
    std::uniform_int_distribution<int64_t> d(min, static_cast<int64_t>(max) - 1);
    return static_cast<int32_t>(d(engine_));
  }
  // A reversed range excludes max and includes min, so Range(5, 2) picks from 3 to 5.
  std::uniform_int_distribution<int64_t> d(static_cast<int64_t>(max) + 1, min);
  return static_cast<int32_t>(d(engine_));
}

}  // namespace zq
