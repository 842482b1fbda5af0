/*
 * Draws many values from the engine's random generator and checks their bounds, that small integer
 * ranges leave no value out, and that a seed fixes the sequence. The static calls share one
 * generator state, so each test sets a seed before its first draw and does not depend on what ran
 * earlier.
 */
#include "platform/engine/random/random.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using engine::Random;

struct IntCase {
  int32_t min, max;
  int32_t lo, hi;  // every value drawn lies in [lo, hi], and each of them is drawn
};

TEST(Random, IntegerRangesCoverExactlyTheirValues) {
  const IntCase cases[] = {
      {0, 10, 0, 9},  {-3, 2, -3, 1},   {5, 6, 5, 5},
      {7, 7, 7, 7},   {30, 25, 26, 30},  // reversed: (25, 30]
      {0, -2, -1, 0},
  };
  Random::SetSeed(42);
  for (const IntCase& c : cases) {
    // The map keeps its keys sorted, so the first and last are the smallest and largest values
    // drawn; {-3, 2} must give 1 - (-3) + 1 = 5 keys.
    std::map<int32_t, int> seen;
    for (int i = 0; i < 2000; ++i) ++seen[Random::Range(c.min, c.max)];
    EXPECT_EQ(seen.begin()->first, c.lo) << c.min << ", " << c.max;
    EXPECT_EQ(seen.rbegin()->first, c.hi) << c.min << ", " << c.max;
    EXPECT_EQ(static_cast<int32_t>(seen.size()), c.hi - c.lo + 1);
  }
}

TEST(Random, ExtremeIntegerRangesDoNotOverflow) {
  Random::SetSeed(1);
  for (int i = 0; i < 100; ++i) {
    // Here max - min is 2^32 - 1, which does not fit in int32_t.
    int32_t v = Random::Range(INT32_MIN, INT32_MAX);
    EXPECT_LT(v, INT32_MAX);
    v = Random::Range(INT32_MAX, INT32_MIN);
    EXPECT_GT(v, INT32_MIN);
  }
}

TEST(Random, FloatRangeIncludesBothEndsInEitherOrder) {
  Random::SetSeed(7);
  for (int i = 0; i < 1000; ++i) {
    float v = Random::Range(0.5f, 15.f);
    EXPECT_GE(v, 0.5f);
    EXPECT_LE(v, 15.f);
    v = Random::Range(2.f, -2.f);
    EXPECT_GE(v, -2.f);
    EXPECT_LE(v, 2.f);
    v = Random::Value();
    EXPECT_GE(v, 0.f);
    EXPECT_LE(v, 1.f);
  }
  EXPECT_EQ(Random::Range(3.f, 3.f), 3.f);
}

TEST(Random, SeedMakesTheSequenceRepeatable) {
  auto draw = [] {
    std::vector<float> out;
    for (int i = 0; i < 20; ++i) out.push_back(Random::Range(0, 1000) + Random::Value());
    return out;
  };
  Random::SetSeed(123);
  auto first = draw();
  Random::SetSeed(123);
  EXPECT_EQ(draw(), first);
  Random::SetSeed(124);
  EXPECT_NE(draw(), first);
}

}  // namespace
