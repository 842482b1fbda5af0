// The unit orders: power first (beyond the tolerance), then metal, stars, frame, level, catalog
// id and instance id; by type; by stars. And the id checks and log text over unit lists.
#include "match/engine/units/unit_sort_orders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tests/match/engine/balancing_fixture.h"
#include "tests/match/engine/test_helpers.h"

namespace zq {
namespace {

using zq::testing::BalancingTest;
using zq::testing::MakeUnit;

using UnitSortOrdersTest = BalancingTest;

std::vector<std::string> Ids(const std::vector<std::shared_ptr<Unit>>& units) {
  std::vector<std::string> out;
  for (const auto& u : units) out.push_back(u ? u->instanceId : "-");
  return out;
}

std::shared_ptr<Unit> Twin(const std::string& instanceId, const std::string& catalogId) {
  return MakeUnit(instanceId, catalogId, EUnitType::FORWARD, 50, 50, 50);
}

TEST_F(UnitSortOrdersTest, PowerDecidesBeyondTheTolerance) {
  auto weak = MakeUnit("weak", "1", EUnitType::FORWARD, 10, 10, 10, Rarity::GOLD);
  auto strong = MakeUnit("strong", "2", EUnitType::FORWARD, 90, 90, 90, Rarity::BRONZE);
  ASSERT_GT(strong->GetBasePower() - weak->GetBasePower(), UnitSortOrders::TOLERANCE);

  EXPECT_LT(UnitSortOrders::OrderUnitByPowerAscend(*weak, *strong), 0);
  EXPECT_GT(UnitSortOrders::OrderUnitByPowerAscend(*strong, *weak), 0);
  EXPECT_GT(UnitSortOrders::OrderUnitByPowerDescend(*weak, *strong), 0);
  EXPECT_LT(UnitSortOrders::OrderUnitByPowerDescend(*strong, *weak), 0);
}

TEST_F(UnitSortOrdersTest, TiesBreakByMetalStarFrameLevelIdAndInstanceId) {
  // Each case: x and y of equal power, differing from the first field on; the higher value of
  // the first differing field comes first in both power orders.
  struct Case {
    const char* what;
    void (*change)(Unit& better);
  };
  const Case cases[] = {
      {"metal", [](Unit& u) { u.metal = Rarity::GOLD; }},
      {"star", [](Unit& u) { u.star = 3; }},
      {"frame", [](Unit& u) { u.frame = Rarity::SILVER; }},
      {"level", [](Unit& u) { u.level = 7; }},
      {"catalog id as a number", [](Unit& u) { u.id = "100"; }},  // 100 > 9, though "100" < "9"
      {"instance id", [](Unit& u) { u.instanceId = "b"; }},
  };
  for (const Case& c : cases) {
    auto x = Twin("a", "9");
    auto y = Twin("a", "9");
    c.change(*y);
    ASSERT_FLOAT_EQ(x->GetBasePower(), y->GetBasePower());
    EXPECT_GT(UnitSortOrders::OrderUnitByPowerDescend(*x, *y), 0) << c.what;
    EXPECT_LT(UnitSortOrders::OrderUnitByPowerDescend(*y, *x), 0) << c.what;
    EXPECT_GT(UnitSortOrders::OrderUnitByPowerAscend(*x, *y), 0) << c.what;
  }
  // The metal outranks every later field.
  auto x = Twin("z", "99");
  x->star = 5;
  x->level = 9;
  auto y = Twin("a", "1");
  y->metal = Rarity::SILVER;
  EXPECT_GT(UnitSortOrders::OrderUnitByPowerDescend(*x, *y), 0);
  // Identical units tie.
  EXPECT_EQ(UnitSortOrders::OrderUnitByPowerDescend(*Twin("a", "1"), *Twin("a", "1")), 0);
}

TEST_F(UnitSortOrdersTest, ByTypeAndByStars) {
  auto keeper = MakeUnit("k", "1", EUnitType::GOALKEEPER, 90, 90, 90);
  auto forward = MakeUnit("f", "2", EUnitType::FORWARD, 10, 10, 10);
  // The higher type value first, whatever the power.
  EXPECT_GT(UnitSortOrders::OrderUnitByType(*keeper, *forward), 0);

  auto fiveStars = MakeUnit("s5", "1", EUnitType::FORWARD, 10, 10, 10, Rarity::BRONZE, 5);
  auto oneStar = MakeUnit("s1", "2", EUnitType::FORWARD, 90, 90, 90, Rarity::GOLD, 1);
  EXPECT_LT(UnitSortOrders::OrderUnitByStars(*fiveStars, *oneStar), 0);
  // Equal stars: the stronger first.
  auto strong = MakeUnit("st", "3", EUnitType::FORWARD, 90, 90, 90, Rarity::BRONZE, 5);
  EXPECT_GT(UnitSortOrders::OrderUnitByStars(*fiveStars, *strong), 0);
}

TEST_F(UnitSortOrdersTest, SortIsStableAndPutsEmptyEntriesLast) {
  std::vector<std::shared_ptr<Unit>> units = {
      Twin("b", "1"), nullptr, MakeUnit("weak", "5", EUnitType::FORWARD, 10, 10, 10),
      Twin("a", "1"), MakeUnit("strong", "6", EUnitType::FORWARD, 90, 90, 90)};
  UnitSortOrders::Sort(units, &UnitSortOrders::OrderUnitByPowerAscend);
  EXPECT_EQ(Ids(units), (std::vector<std::string>{"weak", "b", "a", "strong", "-"}));
  UnitSortOrders::Sort(units, &UnitSortOrders::OrderUnitByPowerDescend);
  EXPECT_EQ(Ids(units), (std::vector<std::string>{"strong", "b", "a", "weak", "-"}));
}

TEST_F(UnitSortOrdersTest, SortSurvivesAnOrderThatIsNotTransitive) {
  // Many units whose neighbouring powers fall within the tolerance: the order is not
  // transitive, and a sort that relies on it could run off the list.
  std::vector<std::shared_ptr<Unit>> units;
  for (int i = 0; i < 200; ++i) {
    auto u = MakeUnit("u" + std::to_string(i), std::to_string(i % 7), EUnitType::FORWARD,
                      40 + (i * 37) % 11, 40 + (i * 13) % 5, 40);
    u->metal = static_cast<Rarity>(1 + i % 3);
    units.push_back(u);
  }
  UnitSortOrders::Sort(units, &UnitSortOrders::OrderUnitByPowerDescend);
  EXPECT_EQ(units.size(), 200u);
  EXPECT_TRUE(std::all_of(units.begin(), units.end(), [](const auto& u) { return u != nullptr; }));
}

TEST(UnitSortOrdersText, CompareTextIgnoresCaseFirst) {
  EXPECT_LT(UnitSortOrders::CompareText("apple", "Banana"), 0);
  EXPECT_GT(UnitSortOrders::CompareText("Banana", "apple"), 0);
  EXPECT_LT(UnitSortOrders::CompareText("abc", "ABC"), 0);
  EXPECT_LT(UnitSortOrders::CompareText("ab", "abc"), 0);
  EXPECT_EQ(UnitSortOrders::CompareText("abc", "abc"), 0);
}

TEST(UnitSortOrdersText, ListsAndIdChecks) {
  auto a = MakeUnit("I1", "10", EUnitType::FORWARD, 1, 1, 1);
  auto b = MakeUnit("I2", "11", EUnitType::FORWARD, 1, 1, 1);
  std::vector<std::shared_ptr<Unit>> list = {a, nullptr, b};
  EXPECT_EQ(UnitSortOrders::UnitListToInstanceIds(&list), "3 [I1|10,,I2|11]");
  EXPECT_EQ(UnitSortOrders::UnitListToInstanceIds(nullptr), "NULL!");

  auto sameCard = MakeUnit("I9", "10", EUnitType::FORWARD, 1, 1, 1);
  auto sameCopy = MakeUnit("I2", "99", EUnitType::FORWARD, 1, 1, 1);
  auto fresh = MakeUnit("I7", "77", EUnitType::FORWARD, 1, 1, 1);
  EXPECT_FALSE(UnitSortOrders::ValidateUnitSameId(*sameCard, list));
  EXPECT_TRUE(UnitSortOrders::ValidateUnitSameId(*fresh, list));
  EXPECT_FALSE(UnitSortOrders::ValidateUnitSameInstanceId(*sameCopy, list));
  EXPECT_TRUE(UnitSortOrders::ValidateUnitSameInstanceId(*fresh, list));
}

}  // namespace
}  // namespace zq
