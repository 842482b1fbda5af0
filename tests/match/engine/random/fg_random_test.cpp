/*
 * Checks FGRandom draw by draw against std::mt19937 with the same seed. Integer draws reduce one
 * 32-bit output by modulo and float draws use its low 16 bits. The two generators must advance in
 * step, so each test takes exactly one reference output per draw; one call too many on either side
 * shifts everything after it.
 */
#include "match/engine/random/fg_random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace zq {
namespace {

TEST(FGRandomTest, RawOutputsEqualStandardMersenneTwisterOverLongRuns) {
  // The seeds include 0, all bits set and the top bit alone. 200000 draws pass through more than
  // 300 blocks of 624, so the twist is repeated many times.
  for (uint32_t seed : {0u, 1u, 5489u, 0xFFFFFFFFu, 123456789u, 0x80000000u}) {
    FGRandom random(seed);
    std::mt19937 reference(seed);
    for (int i = 0; i < 200000; ++i) {
      ASSERT_EQ(random.NextUInt(), reference()) << "seed " << seed << " draw " << i;
    }
  }
}

TEST(FGRandomTest, ReferenceValuesForDefaultSeed) {
  FGRandom random(5489);
  EXPECT_EQ(random.NextUInt(), 3499211612u);
  EXPECT_EQ(random.NextUInt(), 581869302u);
}

TEST(FGRandomTest, GetSeedIsTheSeedUntilTheFirstDrawTwists) {
  FGRandom random(42);
  EXPECT_EQ(random.GetSeed(), 42u);
  random.NextUInt();
  uint32_t afterFirst = random.GetSeed();
  EXPECT_NE(afterFirst, 42u);
  // Further draws within the same block of 624 leave the first word alone.
  for (int i = 1; i < 624; ++i) random.NextUInt();
  EXPECT_EQ(random.GetSeed(), afterFirst);
  random.NextUInt();  // the 625th draw twists again
  EXPECT_NE(random.GetSeed(), afterFirst);
}

TEST(FGRandomTest, EveryDrawOperationConsumesExactlyOneOutput) {
  FGRandom random(7);
  std::mt19937 reference(7);
  EXPECT_EQ(random.NextInt(), static_cast<int32_t>(reference()));
  EXPECT_EQ(random.NextInt(1000), static_cast<int32_t>(reference() % 1000u));
  // The upper end is excluded: 3 + u % 6 gives 3 to 8.
  EXPECT_EQ(random.NextInt(3, 9), static_cast<int32_t>(3 + reference() % 6u));
  EXPECT_EQ(random.NextFloat(), static_cast<float>(reference() & 0xFFFFu) / 65535.0f);
  float f = static_cast<float>(reference() & 0xFFFFu) / 65535.0f;
  EXPECT_EQ(random.NextFloat(2.0f, 4.0f), 2.0f * f + 2.0f);
  // Agrees only if each of the five draws before it took exactly one output.
  EXPECT_EQ(random.NextUInt(), reference());
}

struct RangeCase {
  int32_t min;
  int32_t max;
  const char* what;
};

TEST(FGRandomTest, NextIntRangeRules) {
  const RangeCase cases[] = {
      {0, 1, "single value range is always min"},
      {10, 3, "reversed range counts up from min"},
      {-5, 5, "negative min"},
      {INT32_MIN, INT32_MAX, "widest range wraps its width"},
  };
  for (const RangeCase& c : cases) {
    FGRandom random(99);
    std::mt19937 reference(99);
    for (int i = 0; i < 2000; ++i) {
      uint32_t u = reference();
      // The width is computed unsigned because the widest range would overflow as signed. There it
      // becomes -1, so the remainder is 0 and the result is always min.
      int32_t d = static_cast<int32_t>(static_cast<uint32_t>(c.max) - static_cast<uint32_t>(c.min));
      // In 64 bits the draw stays positive, and a remainder takes the sign of the dividend. For 10
      // and 3 the width is -7, the remainder runs from 0 to 6 and the result from 10 to 16.
      int64_t r = static_cast<int64_t>(u) % static_cast<int64_t>(d);
      int32_t expected =
          static_cast<int32_t>(static_cast<uint32_t>(c.min) + static_cast<uint32_t>(r));
      int32_t got = random.NextInt(c.min, c.max);
      ASSERT_EQ(got, expected) << c.what;
      if (c.min == 0 && c.max == 1) {
        ASSERT_EQ(got, 0);
      }
      if (c.min == 10 && c.max == 3) {
        ASSERT_GE(got, 10);
        ASSERT_LE(got, 16);
      }
    }
  }
}

TEST(FGRandomTest, EmptyRangeReturnsRawDrawPlusMin) {
  FGRandom random(3);
  std::mt19937 reference(3);
  for (int i = 0; i < 100; ++i) {
    // A width of 0 cannot be used as a divisor, so the raw output is added to min, wrapping
    // around.
    ASSERT_EQ(random.NextInt(5, 5), static_cast<int32_t>(reference() + 5u));
  }
}

TEST(FGRandomTest, NextIntMaxZeroIsRawAndNegativeMaxIsNeverNegative) {
  FGRandom random(11);
  std::mt19937 reference(11);
  for (int i = 0; i < 1000; ++i) {
    ASSERT_EQ(random.NextInt(0), static_cast<int32_t>(reference()));
    uint32_t u = reference();
    int32_t got = random.NextInt(-7);
    ASSERT_EQ(got, static_cast<int32_t>(u % 7u));
  }
  FGRandom wide(12);
  // The magnitude of INT32_MIN does not fit in int32_t, so this is the edge where a negative
  // result could slip through.
  for (int i = 0; i < 1000; ++i) ASSERT_GE(wide.NextInt(INT32_MIN), 0);
}

TEST(FGRandomTest, NextFloatReachesBothEnds) {
  // Find draws whose low 16 bits are all set and all clear.
  std::mt19937 reference(5489);
  // Both hold the index of the first matching draw, with -1 meaning not found yet.
  int allSet = -1;
  int allClear = -1;
  for (int i = 0; i < 2000000 && (allSet < 0 || allClear < 0); ++i) {
    uint32_t low = reference() & 0xFFFFu;
    if (low == 0xFFFFu && allSet < 0) allSet = i;
    if (low == 0 && allClear < 0) allClear = i;
  }
  ASSERT_GE(allSet, 0);
  ASSERT_GE(allClear, 0);
  // Replays the same seed. As one float takes one output, the indexes found above point at the
  // same draws here.
  FGRandom random(5489);
  for (int i = 0; i <= std::max(allSet, allClear); ++i) {
    float f = random.NextFloat();
    ASSERT_GE(f, 0.0f);
    ASSERT_LE(f, 1.0f);
    if (i == allSet) {
      EXPECT_EQ(f, 1.0f);
    }
    if (i == allClear) {
      EXPECT_EQ(f, 0.0f);
    }
  }
}

}  // namespace
}  // namespace zq
