#include "match/engine/internal/float_pow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "match/engine/balancing/balancing_math.h"

namespace zq::internal {
namespace {

uint32_t Bits(float f) {
  uint32_t b;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

float FromBits(uint32_t b) {
  float f;
  std::memcpy(&f, &b, sizeof f);
  return f;
}

// x^3 rounded to the nearest float (halves to even) with integer arithmetic only: x = m 2^e with
// a 24-bit m, so m^3 (at most 72 bits) is exact in 128 bits.
float ExactCube(float x) {
  int ex = 0;
  double fr = std::frexp(static_cast<double>(x), &ex);
  auto m = static_cast<unsigned __int128>(std::ldexp(fr, 24));
  int e = ex - 24;
  unsigned __int128 cube = m * m * m;
  int length = 0;
  for (unsigned __int128 c = cube; c != 0; c >>= 1) ++length;
  int shift = length - 24;
  unsigned __int128 q = cube >> shift;
  unsigned __int128 rest = cube & ((static_cast<unsigned __int128>(1) << shift) - 1);
  unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
  if (rest > half || (rest == half && (q & 1) != 0)) ++q;
  return std::ldexp(static_cast<float>(static_cast<uint64_t>(q)), shift + 3 * e);
}

// The experience cap that a one-unit error of the platform's powf pushes across an integer: a
// bronze one-star card at level 1 with XPMod 18.941303253173828 has x = 21.941303253173828,
// whose exact cube 10562.9995... is below 10563.
TEST(FloatPowTest, ExperienceCapOfTheCubeJustBelowAnInteger) {
  const float xpMod = 18.941303253173828f;
  const float x = 3.0f + xpMod;
  ASSERT_EQ(x, 21.941303253173828f);
  EXPECT_EQ(PowF(x, 3.0f), ExactCube(x));
  EXPECT_LT(PowF(x, 3.0f), 10563.0f);
  EXPECT_EQ(balancing::UnitXPMax(1.0f, 1, 1, 1, xpMod, 1.0f), 10562);
}

// Every 97th float of [1, 128] (the cap's x^3), against the integer-exact cube.
TEST(FloatPowTest, CubesOfASweepOfOneToOneHundredTwentyEightAreCorrectlyRounded) {
  const uint32_t first = Bits(1.0f);
  const uint32_t last = Bits(128.0f);
  for (uint32_t b = first; b <= last; b += 97) {
    float x = FromBits(b);
    ASSERT_EQ(PowF(x, 3.0f), ExactCube(x)) << std::hexfloat << x;
  }
  EXPECT_EQ(PowF(128.0f, 3.0f), 2097152.0f);
}

// Fractional and larger exponents over a sample of [1, 128], against the 64-bit-significand
// long double pow; a reference within 2^-58 of a halfway point cannot decide and is skipped.
TEST(FloatPowTest, OtherExponentsAgreeWithALongDoubleReference) {
  static_assert(std::numeric_limits<long double>::digits >= 64, "needs an extended long double");
  const float exponents[] = {0.5f, 1.5f, 2.2f, 2.5f, 0.37f, 1.75f, 3.3f, 7.0f, -2.0f, 11.0f};
  const uint32_t first = Bits(1.0f);
  const uint32_t last = Bits(128.0f);
  for (float y : exponents) {
    for (uint32_t b = first; b <= last; b += 4099) {
      float x = FromBits(b);
      long double ref = std::pow(static_cast<long double>(x), static_cast<long double>(y));
      float f = static_cast<float>(ref);
      float g = std::nextafter(f, ref > f ? INFINITY : -INFINITY);
      long double mid = (static_cast<long double>(f) + g) / 2;
      if (std::fabs(ref - mid) <= std::fabs(mid) * 0x1p-58L) continue;
      ASSERT_EQ(PowF(x, y), f) << std::hexfloat << x << " ^ " << y;
    }
  }
}

// Exact results halfway between two floats round to the even one, and the special values
// follow the usual pow rules.
TEST(FloatPowTest, ExactTiesAndSpecialValues) {
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float x, y, expected;
  };
  const Case cases[] = {
      {4097.0f, 2.0f, 16785408.0f},   // 16785409 is halfway: the even neighbour
      {66049.0f, 1.5f, 16974592.0f},  // 257^3 = 16974593, halfway again
      {2.0f, 0.5f, std::sqrt(2.0f)},
      {-2.0f, 3.0f, -8.0f},
      {-2.0f, 2.0f, 4.0f},
      {-2.0f, 65.0f, -std::ldexp(1.0f, 65)},
      {2.0f, -3.0f, 0.125f},
      {1.0f, inf, 1.0f},
      {5.0f, 0.0f, 1.0f},
      {0.0f, 3.0f, 0.0f},
      {0.0f, -1.0f, inf},
      {2.0f, 200.0f, inf},
      {2.0f, -200.0f, 0.0f},
      {1e30f, 30.0f, inf},
      {1e30f, -30.0f, 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PowF(c.x, c.y), c.expected) << c.x << " ^ " << c.y;
  }
  EXPECT_TRUE(std::isnan(PowF(-2.0f, 0.5f)));
  EXPECT_TRUE(std::isnan(PowF(std::nanf(""), 2.0f)));
}

}  // namespace
}  // namespace zq::internal
