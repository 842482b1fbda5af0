/*
 * Checks the static formulas against sums worked by hand from the balancing fixture. The inherited
 * SetUp installs the tables before each test and TearDown clears them, so the tests call the
 * manager directly and hand it units built in memory. The expected numbers depend on the fixture's
 * entries, so a change there means new sums here. Lookups that find no entry are expected to
 * answer with an empty value, nothing or -1.
 */
#include "match/engine/balancing/formulas_manager.h"

#include <gtest/gtest.h>

#include "match/engine/units/unit.h"
#include "records/shared_values.h"
#include "tests/match/engine/balancing_fixture.h"

namespace zq {
namespace {

using zq::testing::BalancingTest;
using zq::testing::LoadBalancingFixture;

// Frame comes before metal and both are Rarity, so swapped arguments would still compile. Equal
// ids give equal instance ids too: two cards made with "1" are both "i-1".
std::shared_ptr<Unit> Card(const std::string& id, EUnitType type, int level, int star,
                           Rarity frame = Rarity::BRONZE, Rarity metal = Rarity::BRONZE) {
  UnitBase base(id, "Unit");
  base.unitType = type;
  base.BATK = base.BDEF = base.BPASS = 1;
  return std::make_shared<Unit>("i-" + id, base, level, 0, star, frame, metal);
}

using FormulasTest = BalancingTest;

TEST_F(FormulasTest, TableAccessorsAreBoundsChecked) {
  // Comparing the optional itself makes a missing entry fail the expectation instead of being
  // dereferenced. Stars count from 1, so 5 hits the last entry while 6 and 0 both miss.
  EXPECT_EQ(FormulasManager::GetLevelMod(Rarity::SILVER, 5), 9.0f);
  EXPECT_FALSE(FormulasManager::GetLevelMod(Rarity::SILVER, 6).has_value());
  EXPECT_FALSE(FormulasManager::GetLevelMod(Rarity::SILVER, 0).has_value());
  EXPECT_FALSE(FormulasManager::GetD(static_cast<Rarity>(4), Rarity::BRONZE).has_value());
  EXPECT_EQ(FormulasManager::GetD(Rarity::GOLD, Rarity::SILVER), 31.0f);
  EXPECT_FALSE(FormulasManager::GetC(static_cast<Rarity>(0)).has_value());
  EXPECT_FALSE(FormulasManager::GetMeritFrameMod(4).has_value());
  EXPECT_FALSE(FormulasManager::GetAppealMod(3).has_value());
  auto u = Card("1", EUnitType::FORWARD, 1, 1, Rarity::SILVER, Rarity::GOLD);
  EXPECT_EQ(FormulasManager::GetMetalMod(*u), 0.4f);  // silver frame table at gold metal
  EXPECT_TRUE(FormulasManager::CheckTables(LoadBalancingFixture()).empty());
  // The loader returns a fresh copy, so cutting one star entry here leaves the installed tables
  // whole.
  Server::ClientBalancing shortTables = LoadBalancingFixture();
  shortTables.unitsStats.LevelMod.metal[1].star.pop_back();
  EXPECT_EQ(FormulasManager::CheckTables(shortTables), "unitsStats.LevelMod star");
}

TEST_F(FormulasTest, SacrificeExperience) {
  auto target = Card("1", EUnitType::FORWARD, 1, 1);
  // metal 1, star 2, level 5: L = 1; ((0 + 2 - 1) * 0.5 + 1) * (1 * 6^2) = 54; 54 * 1.1 = 59.4
  auto other = Card("2", EUnitType::DEFENDER, 5, 2);
  auto sameRole = Card("3", EUnitType::FORWARD, 5, 2);
  auto sameCard = Card("1", EUnitType::FORWARD, 5, 2);
  EXPECT_EQ(FormulasManager::UnitToXP(*other, false, false), 59);
  // The role bonus applies after the first truncation: 59 * 1.5 = 88.5 gives 88, while 59.4 * 1.5
  // = 89.1 would give 89.
  EXPECT_EQ(FormulasManager::UnitToXP(*sameRole, true, false), 88);
  // With both flags set just the same-card bonus counts, doubling 59 to 118.
  EXPECT_EQ(FormulasManager::UnitToXP(*sameCard, true, true), 118);
  // The total finds both flags for each unit by comparing it with the target, and the null entry
  // adds nothing.
  EXPECT_EQ(FormulasManager::CalculateTotalUnitsToXp(*target, {other, sameRole, nullptr, sameCard}),
            59 + 88 + 118);
}

TEST_F(FormulasTest, CreditCosts) {
  auto u = Card("1", EUnitType::FORWARD, 5, 2);
  // ((0 * 2 + 2 - 0) * 1 + 1) * (2 * 6^1) = 36
  EXPECT_EQ(FormulasManager::UnitToImproveCost(*u), 36);
  EXPECT_EQ(FormulasManager::CalculateTotalImproveCost({u, u}, false), 72);
  EXPECT_EQ(FormulasManager::CalculateTotalImproveCost({u, u}, true), 0);
  EXPECT_EQ(FormulasManager::CalculateTotalPromoteCost(*u), 108);
  EXPECT_EQ(FormulasManager::CalculateRankUpCost(*u), 54);
  EXPECT_EQ(FormulasManager::CalculateUnitSellPrice(*u), 20);  // max(10, floor(2 + 18))
  auto cheap = Card("2", EUnitType::FORWARD, 1, 1);            // cost 1 * (2 * 1) ... = 4
  // Here 2 + 4 * 0.5 = 4 lies below the minimum price, so the result is 10.
  EXPECT_EQ(FormulasManager::CalculateUnitSellPrice(*cheap), 10);
}

TEST_F(FormulasTest, RankUpMerits) {
  UnitBase base("7", "Unit");
  base.BATK = 0;
  base.BPASS = 0;
  base.BDEF = 3;  // only defense: the whole tier base
  base.SATK = 2;
  base.SPASS = 1;
  base.SDEF = 2;                           // defense and attack share it
  base.GATK = base.GPASS = base.GDEF = 0;  // no merit, and no 0/0
  base.appeal = 2;
  Unit u("i", base, 1, 0, 4, Rarity::SILVER, Rarity::GOLD);
  auto merits = FormulasManager::CalculateRankUpMerits(u);
  // Tier bases: bronze 3*4*1*1 * 1 * 2 = 24; silver 2*4*2*2 * 2 * 2 = 128; gold 1*4*2*2 * 3 * 2.
  ASSERT_EQ(merits.size(), 3u);
  EXPECT_EQ(merits[0].Id, "BDM");
  EXPECT_EQ(merits[0].Amount, 24);
  // The silver shares are 0.4 attack, 0.2 pass and 0.4 defense. Pass is not above 0.33, so the
  // other two split 128 into 64 each, defense listed first.
  EXPECT_EQ(merits[1].Id, "SDM");
  EXPECT_EQ(merits[1].Amount, 64);
  EXPECT_EQ(merits[2].Id, "SAM");
  EXPECT_EQ(merits[2].Amount, 64);
  // A bronze unit earns no silver or gold merits.
  Unit bronze("b", base, 1, 0, 4, Rarity::SILVER, Rarity::BRONZE);
  auto bronzeMerits = FormulasManager::CalculateRankUpMerits(bronze);
  ASSERT_EQ(bronzeMerits.size(), 1u);
  EXPECT_EQ(bronzeMerits[0].Id, "BDM");
  // An appeal grade past the table gives nothing rather than reading past its end.
  base.appeal = 9;
  Unit badAppeal("a", base, 1, 0, 4, Rarity::SILVER, Rarity::GOLD);
  EXPECT_TRUE(FormulasManager::CalculateRankUpMerits(badAppeal).empty());
}

TEST_F(FormulasTest, SquadUserAndGacha) {
  EXPECT_EQ(FormulasManager::CalculateSquadLimit(10), 35);
  // 20 + 1.5 * 40 = 80 is cut to the cap of 50, while 10 gives 20 + 15 = 35 and stays below it.
  EXPECT_EQ(FormulasManager::CalculateSquadLimit(40), 50);
  EXPECT_EQ(FormulasManager::UserMaxXp(3), 95);
  EXPECT_EQ(FormulasManager::UserMaxLevel(), 60);
  EXPECT_EQ(FormulasManager::GetBoxedGachaHCExtraSpin(0), 10);
  EXPECT_EQ(FormulasManager::GetBoxedGachaHCExtraSpin(3), 25);
}

TEST_F(FormulasTest, RechargeableCurrencies) {
  EXPECT_EQ(FormulasManager::GetMaxRechargeValue("EN", 10), 30);
  EXPECT_EQ(FormulasManager::GetMaxRechargeValue("CR", 10), 0);  // no recharge: its MaxValue
  // -1 marks an unknown currency and stays distinct from the 0 that CR really holds.
  EXPECT_EQ(FormulasManager::GetMaxRechargeValue("XX", 10), -1);
  EXPECT_EQ(FormulasManager::GetMaxCurrencyValue("EN"), 30);
  EXPECT_EQ(FormulasManager::GetMaxCurrencyValue("XX"), -1);
  EXPECT_EQ(FormulasManager::GetRechargeIncrease("EN"), 1);
  EXPECT_EQ(FormulasManager::GetRechargeIncrease("CR"), -1);
  EXPECT_EQ(FormulasManager::GetRechargeTime("EN", 10), 120);
  EXPECT_EQ(FormulasManager::GetRechargeTime("ZERO", 10), 0);  // zero units: 0, no division
  EXPECT_EQ(FormulasManager::GetRechargeTime("CR", 10), -1);
}

}  // namespace
}  // namespace zq
