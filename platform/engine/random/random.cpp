/*
 * The integer and float ranges draw from one shared generator, so each call shifts what later
 * calls of either kind return.
 */
#include "platform/engine/random/random.h"

#include <cmath>
#include <random>

namespace engine {
namespace {

std::mt19937& Generator() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

// Uniform over [0, span) for 0 < span <= 2^32, without modulo bias.
uint64_t Below(uint64_t span) {
  // The largest multiple of span within 2^32: for span 10 it is 4294967290, and the six draws from
  // there up are repeated.
  const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
  uint64_t draw;
  do {
    draw = Generator()();
  } while (draw >= limit);
  return draw % span;
}

}  // namespace

int32_t Random::Range(int32_t minInclusive, int32_t maxExclusive) {
  // In 64 bits the widest span, 4294967295, doesn't overflow.
  const int64_t lo = minInclusive;
  const int64_t hi = maxExclusive;
  if (lo == hi) return minInclusive;
  if (hi > lo) return static_cast<int32_t>(lo + static_cast<int64_t>(Below(hi - lo)));
  // Range(5, 2) gives 3 plus 0 to 2, so 3 to 5.
  return static_cast<int32_t>(hi + 1 + static_cast<int64_t>(Below(lo - hi)));
}

float Random::Range(float minInclusive, float maxInclusive) {
  // 24 random bits over [0, 2^24 - 1] so that both ends can be drawn.
  const float t = static_cast<float>(Generator()() >> 8) / 16777215.f;
  return std::lerp(minInclusive, maxInclusive, t);
}

float Random::Value() {
  return Range(0.f, 1.f);
}

void Random::SetSeed(uint32_t seed) {
  Generator().seed(seed);
}

}  // namespace engine
