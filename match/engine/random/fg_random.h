// FGRandom: the seeded generator behind every decision of a match.
//
// The server hands out a 32-bit seed per match; one FGRandom built from it feeds both halves'
// simulation and every random choice of the match scene, in the order the game runs them. It is
// the 32-bit Mersenne Twister (MT19937): for a seed, its raw outputs equal those of the reference
// implementation and of std::mt19937 seeded with the same value. Every draw operation below
// consumes exactly one 32-bit output, so reproducing a match needs the same draws in the same
// order.
//
//   FGRandom random(matchSeed);
//   int32_t r = random.NextInt(0, a + b);  // one draw
//
// Not for anything that must not influence a match (display statistics use another source).
#pragma once

#include <array>
#include <cstdint>

namespace zq {

class FGRandom {
 public:
  explicit FGRandom(uint32_t seed);

  // The raw 32-bit output.
  uint32_t NextUInt();
  // The raw output reinterpreted as a signed 32-bit integer.
  int32_t NextInt();
  // u mod max (the remainder of u by max, taking the sign of u, so never negative); the raw
  // output as a signed value when max is 0.
  int32_t NextInt(int32_t max);
  // min + (u mod |max - min|) with 32-bit wrap-around; u + min when max == min. A reversed range
  // (max < min) gives values from min up to min + |max - min| - 1.
  int32_t NextInt(int32_t min, int32_t max);
  // (u & 0xFFFF) / 65535: a fraction from 0 to 1, both included.
  float NextFloat();
  // (max - min) * NextFloat() + min in single precision.
  float NextFloat(float min, float max);
  // The first state word: the seed until the first draw, the twisted state's first word after.
  uint32_t GetSeed() const { return mt_[0]; }
  // How many outputs have been drawn since construction: with the seed, what a replay needs to
  // continue from the same point.
  uint64_t DrawCount() const { return draws_; }

 private:
  static constexpr int n = 624;
  static constexpr int m = 397;

  uint32_t ExtractNumber();
  void Twist();

  std::array<uint32_t, n> mt_;
  int index_;
  uint64_t draws_ = 0;
};

}  // namespace zq
