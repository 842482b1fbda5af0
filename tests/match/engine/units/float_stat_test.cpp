/*
 * Checks how a base value and its modifiers combine into one stat, along with the small Stat and
 * StatModifier types. FloatStat keeps additive and percentage modifiers in separate lists and
 * works out the total from both, held between the limits given at construction; Add and Mul build
 * the modifiers for it.
 */
#include "match/engine/units/float_stat.h"

#include <gtest/gtest.h>

#include <limits>

#include "match/engine/units/stat.h"

namespace zq {
namespace {

constexpr float kMaxFloat = std::numeric_limits<float>::max();
using App = EStatModifierApplicationType;

StatModifier Add(float v) {
  return {App::ADDICTIVE, EStatType::ATTACK, v};
}
StatModifier Mul(float v) {
  return {App::MULTIPLICATIVE, EStatType::ATTACK, v};
}

TEST(FloatStatTest, AdditiveThenPercentagesOfTheSum) {
  FloatStat s(EStatType::ATTACK, 10, 1, kMaxFloat);
  s.Apply(Add(5));
  s.Apply(Mul(100));
  s.Apply(Mul(-90));
  // 10 + 5 = 15, and the percentages are summed before they are applied: 100 - 90 = 10 percent, so
  // 15 * 1.1 = 16.5. Applied one after the other they would give 3.
  EXPECT_FLOAT_EQ(s.totalValue(), 16.5f);
  EXPECT_FLOAT_EQ(s.modValue(), 6.5f);
  EXPECT_EQ(s.additiveMods().size(), 1u);
  EXPECT_EQ(s.multiplicativeMods().size(), 2u);
}

TEST(FloatStatTest, ClampsToRange) {
  FloatStat zero(EStatType::DEFENSE, 0, 1, kMaxFloat);
  EXPECT_EQ(zero.totalValue(), 1.0f);
  // modValue is the clamped total minus the base, here 1 - 0.
  EXPECT_EQ(zero.modValue(), 1.0f);
  FloatStat capped(EStatType::DEFENSE, 50, 0, 60);
  // 50 doubled is 100, cut to the maximum of 60.
  capped.Apply(Mul(100));
  EXPECT_EQ(capped.totalValue(), 60.0f);
}

TEST(FloatStatTest, RemoveTakesOnlyTheFirstEqualModifier) {
  FloatStat s(EStatType::PASS, 10, 0, kMaxFloat);
  s.Apply(Add(5));
  s.Apply(Add(5));
  s.Remove(Add(5));
  EXPECT_EQ(s.totalValue(), 15.0f);
  // A modifier never applied changes nothing but the total is still recomputed.
  s.UpdateBaseValue(20);
  s.Remove(Add(7));
  s.Remove({App::MULTIPLICATIVE, EStatType::PASS, 5});  // same value, other list
  EXPECT_EQ(s.totalValue(), 25.0f);
  s.RemoveAll();
  EXPECT_EQ(s.totalValue(), 20.0f);
  EXPECT_EQ(s.modValue(), 0.0f);
}

TEST(FloatStatTest, UnknownApplicationTypeIsIgnored) {
  FloatStat s(EStatType::PASS, 10, 0, kMaxFloat);
  s.Apply({static_cast<App>(7), EStatType::PASS, 100});
  EXPECT_EQ(s.totalValue(), 10.0f);
  EXPECT_TRUE(s.additiveMods().empty());
  EXPECT_TRUE(s.multiplicativeMods().empty());
}

TEST(StatTest, ComparisonSign) {
  Stat s(10);
  EXPECT_TRUE(s.HasToShow);
  // The sign is that of the compared value minus the stat's own: 12 against 10 gives 1.
  EXPECT_EQ(s.SetComparision(12).Comparision, 1);
  EXPECT_EQ(s.SetComparision(10).Comparision, 0);
  EXPECT_EQ(s.SetComparision(3).Comparision, -1);
  EXPECT_TRUE(s.IsBeingCompared);
  s.CleanComparision();
  EXPECT_FALSE(s.IsBeingCompared);
  EXPECT_EQ(s.ComparedValue, 0);
  EXPECT_EQ(s.Comparision, 0);
}

TEST(StatModifierTest, ComparesAllThreeFields) {
  StatModifier a{App::ADDICTIVE, EStatType::PASS, 2};
  EXPECT_EQ(a, (StatModifier{App::ADDICTIVE, EStatType::PASS, 2}));
  EXPECT_NE(a, (StatModifier{App::MULTIPLICATIVE, EStatType::PASS, 2}));
  EXPECT_NE(a, (StatModifier{App::ADDICTIVE, EStatType::ATTACK, 2}));
  EXPECT_NE(a, (StatModifier{App::ADDICTIVE, EStatType::PASS, 2.5f}));
  EXPECT_EQ(a.ToString(), "[StatModifier] applicationType(ADDICTIVE) statType(PASS) value(2)");
}

}  // namespace
}  // namespace zq
