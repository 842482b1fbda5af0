// The engine's general-purpose random source (not the game's own seeded generators).
//
//   int32_t i = engine::Random::Range(0, 10);       // 0..9
//   float f = engine::Random::Range(0.5f, 15.f);    // 0.5..15, both ends included
//
// Unseeded it starts from std::random_device, so every run differs; SetSeed makes the sequence
// repeatable (tests). One process-wide generator (a 32-bit Mersenne Twister), main thread only.
//
// Ranges:
// - Range(int min, int maxExclusive): uniform over [min, maxExclusive). Equal ends give min. A
//   reversed range (maxExclusive < min) gives a value of (maxExclusive, min]: the second
//   argument stays excluded and the first included.
// - Range(float min, float max): uniform over [min, max], in either order; each end can occur.
// - Value(): Range(0.f, 1.f).
//
// Not for: anything secret (ids, tokens): use a cryptographic source for those.
#pragma once

#include <cstdint>

namespace engine {

class Random {
 public:
  static int32_t Range(int32_t minInclusive, int32_t maxExclusive);
  static float Range(float minInclusive, float maxInclusive);
  static float Value();
  static void SetSeed(uint32_t seed);
};

}  // namespace engine
