/*
 * Checks which units a league's bounds admit, then how one unit outside them switches off a
 * line-up's synergies until it is removed. Both tests use the same league, built directly from a
 * minimum and a maximum bound.
 */
#include "match/engine/league/league_entity.h"

#include <gtest/gtest.h>

#include "tests/match/engine/test_helpers.h"

namespace zq {
namespace {

using namespace zq::testing;

// Silver 3 stars to gold 2 stars.
std::shared_ptr<LeagueEntity> League() {
  // Minimum first, then maximum. Stars count within their own metal, so 3 silver stars lie below 2
  // gold ones.
  return std::make_shared<LeagueEntity>(LeagueEntity::UnitBound{3, Rarity::SILVER},
                                        LeagueEntity::UnitBound{2, Rarity::GOLD});
}

TEST(LeagueEntityTest, UnitFit) {
  auto league = League();
  struct Case {
    Rarity metal;
    int star;
    bool fits;
  };
  // Only the boundary metals look at stars: silver needs at least 3, gold at most 2.
  const Case cases[] = {
      {Rarity::SILVER, 2, false},  // minimum metal, too few stars
      {Rarity::SILVER, 3, true},  {Rarity::SILVER, 5, true},
      {Rarity::GOLD, 1, true},   // above the minimum metal, whatever the stars
      {Rarity::GOLD, 3, false},  // maximum metal, too many stars
      {Rarity::BRONZE, 5, false},
  };
  for (const Case& c : cases) {
    auto u = MakeUnit("i", "c", EUnitType::FORWARD, 1, 1, 1, c.metal, c.star);
    EXPECT_EQ(league->UnitFitsRequirements(*u), c.fits) << ToString(c.metal) << " " << c.star;
  }
  // An empty list and a list of unfilled slots hold nothing that could fail.
  EXPECT_TRUE(league->LineUpUnitsFitsRequirements({}));
  EXPECT_TRUE(league->LineUpUnitsFitsRequirements(LineUp::Units(24)));
}

TEST(LeagueEntityTest, OneUnfitUnitTurnsEverySynergyOff) {
  std::vector<RuleText> rules = {
      {0, R"({"position":16,"metal":2,"stars":3})", 0,
       R"({"positionFrom":16,"stats":[0],"positionsTo":[17]})"},
      {0, R"({"position":17,"metal":2,"stars":3})", 1,
       R"({"positionFrom":17,"stats":[0],"areasTo":[2]})"},
  };
  // The bronze unit is the only one outside the league, and neither rule refers to it.
  auto units = Slots({{16, MakeUnit("a", "1", EUnitType::FORWARD, 100, 0, 0, Rarity::SILVER, 4)},
                      {17, MakeUnit("b", "2", EUnitType::FORWARD, 100, 0, 0, Rarity::SILVER, 4)},
                      {18, MakeUnit("c", "3", EUnitType::FORWARD, 100, 0, 0, Rarity::BRONZE, 1)}});
  LineUp lineUp(0, MakeFormation("f", Mask({16, 17, 18}), rules), units);
  ASSERT_EQ(lineUp.GetSynergyFeedbackData().size(), 2u);
  EXPECT_TRUE(lineUp.GetSynergyFeedbackData()[0].condition.isActive);
  // Until now no league was set, so the bronze unit had no effect on the rules.
  lineUp.SetLeagueEntity(League());
  lineUp.RefreshSynergies();
  for (const auto& fb : lineUp.GetSynergyFeedbackData()) EXPECT_FALSE(fb.condition.isActive);
  // The bonus is gone from the unit as well, leaving its base of 100.
  EXPECT_EQ(lineUp.GetUnitAtPosition(17)->GetAreaStat(EStatType::ATTACK), 100);
  // Without the unfit unit the rules hold again.
  lineUp.RemoveUnit(18, true);
  // Removing the unit re-evaluates the rules by itself; the test makes no refresh call. The attack
  // in slot 17 then returns to 100 + 10.
  EXPECT_TRUE(lineUp.GetSynergyFeedbackData()[0].condition.isActive);
  EXPECT_EQ(lineUp.GetUnitAtPosition(17)->GetAreaStat(EStatType::ATTACK), 110);
  // A clone keeps the league; forcing the metals into its range keeps stars and values.
  auto clone = lineUp.Clone(4);
  EXPECT_EQ(clone->LeagueEntity(), lineUp.LeagueEntity());
  // Silver is already within silver to gold, so forcing changes nothing here.
  auto forced = lineUp.MakeUpToFitLeagueRequirements(3, Rarity::SILVER, 2, Rarity::GOLD);
  EXPECT_EQ(forced->GetUnitAtPosition(16)->metal, Rarity::SILVER);
}

}  // namespace
}  // namespace zq
