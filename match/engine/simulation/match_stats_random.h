// MatchStatsRandom: the general-purpose random source of a match's display statistics.
//
// Shots and passes shown on the result screens are drawn from this unseeded source, not from the
// match's FGRandom, so they differ between calls while goals never do. Tests pass their own.
#pragma once

#include <cstdint>
#include <random>

namespace zq {

class MatchStatsRandom {
 public:
  virtual ~MatchStatsRandom() = default;
  // A uniform float from min to max, both included.
  virtual float Range(float min, float max) = 0;
  // A uniform integer from min up to, not including, max; min when they are equal. A reversed
  // range (min > max) gives a value above max up to and including min.
  virtual int32_t Range(int32_t min, int32_t max) = 0;

  // The process-wide source, seeded from the system's entropy.
  static MatchStatsRandom& Default();
};

// The default source on a std::mt19937 seeded from std::random_device (or a given seed).
class StdMatchStatsRandom : public MatchStatsRandom {
 public:
  StdMatchStatsRandom();
  explicit StdMatchStatsRandom(uint32_t seed) : engine_(seed) {}
  float Range(float min, float max) override;
  int32_t Range(int32_t min, int32_t max) override;

 private:
  std::mt19937 engine_;
};

}  // namespace zq
