#include "match/engine/balancing/balancing_math.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace zq::balancing {
namespace {

TEST(BalancingMathTest, UnitStat) {
  struct Case {
    float levelMod;
    int level;
    float levelIncrease, d, e, f, mod;
    int expected;
  };
  const Case cases[] = {
      // x = 2 + 3 + 0.5 = 5.5; 10 + 2*5.5 + 5.5*(0.5*5.5) = 36.125; *1.5 = 54.1875
      {2, 3, 0.5f, 10, 2, 0.5f, 1.5f, 54},
      {2, 3, 0.5f, 10, 2, 0.5f, 0.0f, 1},   // a zero catalog modifier floors at 1
      {2, 3, 0.5f, 10, 2, 0.5f, -1.0f, 1},  // the -1 of an unknown frame floors at 1
      {0, 1, 0, 0, 1, 0, 1, 1},
      {0, 1, 0, 0.99f, 0, 0, 1, 1},
      {1, 9, 0, 0, 0, 1, 1, 100},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UnitStat(c.levelMod, c.level, c.levelIncrease, c.d, c.e, c.f, c.mod), c.expected);
  }
}

TEST(BalancingMathTest, UnitXPMaxTakesTheIntegerSumFirst) {
  // ((2-1)*5 + (3+2+1) + 1.5) * 1 = 12.5; 12.5^3 = 1953.125; * 0.5 = 976.5625
  EXPECT_EQ(UnitXPMax(0.5f, 2, 3, 2, 1.5f, 1.0f), 976);
  EXPECT_EQ(UnitXPMax(0.0f, 1, 1, 1, 0.0f, 1.0f), 1);
  // (0 + 3) * 2 = 6; 216 * 1 = 216
  EXPECT_EQ(UnitXPMax(1.0f, 1, 1, 1, 0.0f, 2.0f), 216);
}

// Levels, stars or metals near the int32 limits saturate the integer sum instead of overflowing.
TEST(BalancingMathTest, UnitXPMaxSaturatesHugeLevelsAndStars) {
  constexpr int32_t kMax = INT32_MAX;
  constexpr int32_t kMin = INT32_MIN;
  struct Case {
    float c;
    int32_t metal, level, star;
    int32_t expected;
  };
  const Case cases[] = {
      {1.0f, 1, kMax, 1, kMax},  // level + star + 1 beyond int32: saturated, then a huge cap
      {1.0f, 1, 1, kMax, kMax},      {1.0f, 1, kMax, kMax, kMax},
      {1.0f, kMax, 1, 1, kMax},  // (metal - 1) * 5
      {1.0f, 1, kMin, kMin, 1},  // a hugely negative sum floors at the minimum cap of 1
      {-1.0f, 1, kMax, 1, 1},    // a negative coefficient: max(1, ...)
      {1.0f, 1, kMax - 10, 5, kMax},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UnitXPMax(c.c, c.metal, c.level, c.star, 0.0f, 1.0f), c.expected)
        << c.metal << " " << c.level << " " << c.star;
  }
}

TEST(BalancingMathTest, PowerByRole) {
  EXPECT_EQ(UnitPower(10, 20, 30, EUnitType::GOALKEEPER), 40.0f);
  EXPECT_EQ(UnitPower(10, 20, 30, EUnitType::DEFENDER), 40.0f);
  EXPECT_EQ(UnitPower(10, 20, 30, EUnitType::MIDFIELDER), 35.0f);
  EXPECT_EQ(UnitPower(10, 21, 31, EUnitType::FORWARD), 25.5f);
  EXPECT_EQ(UnitPower(10, 20, 30, static_cast<EUnitType>(9)), 0.0f);
}

TEST(BalancingMathTest, SacrificeExperienceAndBonuses) {
  // rank = 1*5 + 3 - 1 = 7; (7*0.5 + 1) = 4.5; 2 * (1 + 4)^2 = 50; 225
  int base = UnitValueBase(2, 3, 4, 1, 5, 1, 0.5f, 2, 2);
  EXPECT_EQ(base, 225);
  EXPECT_EQ(UnitToXP(base, 0.2f, false, false, 0.5f, 1.0f), 270);
  EXPECT_EQ(UnitToXP(base, 0.2f, true, false, 0.5f, 1.0f), 405);
  EXPECT_EQ(UnitToXP(base, 0.2f, false, true, 0.5f, 1.0f), 540);
  // The same-card bonus takes precedence over the same-role bonus.
  EXPECT_EQ(UnitToXP(base, 0.2f, true, true, 0.5f, 1.0f), 540);
  // The base never falls below 1.
  EXPECT_EQ(UnitValueBase(1, 1, 1, 0, 0, 5, 1, 1, 1), 1);
}

TEST(BalancingMathTest, CostsDerivedFromImproveCost) {
  EXPECT_EQ(PromoteCost(120, 3), 360);
  EXPECT_EQ(RankUpCost(120, 1.25f), 150);
  EXPECT_EQ(RankUpCost(3, 0.5f), 1);
  // The sell price never falls below the truncated minimum, even for an improve cost of 1.
  EXPECT_EQ(SellPrice(1, 0.5f, 2.0f, 10.9f), 10);
  EXPECT_EQ(SellPrice(100, 0.5f, 2.0f, 10.9f), 52);
}

TEST(BalancingMathTest, MeritTierBase) {
  // metal 3, frame 2, 4 stars
  EXPECT_EQ(MeritTypeBase(1, 3, 2, 4, 1, 1), 12.0f);  // 3 * 4 * 1 * 1
  EXPECT_EQ(MeritTypeBase(2, 3, 2, 4, 1, 1), 32.0f);  // 2 * 4 * 2 * 2
  EXPECT_EQ(MeritTypeBase(3, 3, 2, 4, 1, 1), 16.0f);  // 1 * 4 * 2 * 2
  EXPECT_EQ(MeritTypeBase(2, 3, 2, 4, 0.5f, 2), 32.0f);
  // A tier above the unit's metal gives nothing.
  EXPECT_EQ(MeritTypeBase(2, 1, 3, 5, 1, 1), 0.0f);
  EXPECT_EQ(MeritTypeBase(3, 1, 3, 5, 1, 1), 0.0f);
}

TEST(BalancingMathTest, MeritTierAmounts) {
  struct Case {
    float base, atk, pass, def;
    int defense, passAmount, attack;
  };
  const Case cases[] = {
      {12, 0, 0, 3, 12, 0, 0},  // one share above 0.33 takes the whole base
      {12, 1, 1, 2, 12, 0, 0},  // 0.5 / 0.25 / 0.25: still only defense above 0.33
      {12, 2, 1, 2, 6, 0, 6},   // two equal shares split it
      {10, 1, 1, 1, 4, 4, 4},   // three equal shares: ceil(10 / 3)
      {12, 0, 0, 0, 0, 0, 0},   // all modifiers 0: no merit, no 0/0
      {0, 1, 2, 3, 0, 0, 0},
  };
  for (const Case& c : cases) {
    MeritAmounts m = MeritTierAmounts(c.base, c.atk, c.pass, c.def);
    EXPECT_EQ(m.defense, c.defense) << c.atk << "/" << c.pass << "/" << c.def;
    EXPECT_EQ(m.pass, c.passAmount) << c.atk << "/" << c.pass << "/" << c.def;
    EXPECT_EQ(m.attack, c.attack) << c.atk << "/" << c.pass << "/" << c.def;
  }
}

TEST(BalancingMathTest, SquadLimitAndUserExperience) {
  EXPECT_EQ(SquadLimit(10, 20, 1.5f, 50), 35);
  EXPECT_EQ(SquadLimit(40, 20, 1.5f, 50), 50);
  EXPECT_EQ(UserMaxXp(3, 2, 10, 5), 95);
  EXPECT_EQ(UserMaxXp(3, 2, 10, -200), 1);
}

}  // namespace
}  // namespace zq::balancing
