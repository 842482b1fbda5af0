/*
 * Checks a card's stats, experience cap and power against the balancing tables, then improving,
 * ranking up, promotion, copying and league limits. Metal, frame, star and level choose the table
 * values, and the modifiers set by Catalog scale them. PreImprove, PreRankUp and PrePromote answer
 * with a changed copy, while Improve, RankUp and Promote change the unit itself. The last test
 * clears the tables to check the fallback values.
 */
#include "match/engine/units/unit.h"

#include <gtest/gtest.h>

#include "match/engine/units/level_up_bonus_comparer.h"
#include "match/engine/units/not_fits_requirements_unit.h"
#include "match/engine/units/units_utils.h"
#include "records/shared_values.h"
#include "tests/match/engine/balancing_fixture.h"

namespace zq {
namespace {

using zq::testing::BalancingTest;

// The frame, not the metal, picks between the B, S and G modifiers: a silver card with a bronze
// frame still uses 1.5, 1.0 and 0.5.
UnitBase Catalog(const std::string& id = "101", EUnitType type = EUnitType::FORWARD) {
  UnitBase base(id, "Unit");
  base.name = "Ana";
  base.surname = "Silva";
  base.unitType = type;
  base.BATK = 1.5f;
  base.BDEF = 1.0f;
  base.BPASS = 0.5f;
  base.SATK = 2.0f;
  base.SDEF = 1.0f;
  base.SPASS = 1.0f;
  base.GATK = 3.0f;
  base.GDEF = 2.0f;
  base.GPASS = 1.0f;
  return base;
}

using UnitTest = BalancingTest;

TEST_F(UnitTest, StatsCapsAndPowerFromTheTables) {
  struct Case {
    Rarity metal, frame;
    int level, star;
    int atk, def, pass, xpMax;
  };
  // In the first row x = 1 and D = 10, so 10 + 2 = 12, times 1.5, 1.0 and 0.5, gives 18, 12 and 6.
  // In the silver-framed row 11 + 2 = 13 is multiplied by 2, 1 and 1.
  const Case cases[] = {
      // x = L + level; stat = floor((D + 2x + F x^2) * modifier); cap = floor(C * (...)^3)
      {Rarity::BRONZE, Rarity::BRONZE, 1, 1, 18, 12, 6, 13},
      {Rarity::BRONZE, Rarity::BRONZE, 3, 1, 24, 16, 8, 62},
      {Rarity::SILVER, Rarity::BRONZE, 1, 1, 48, 32, 16, 864},
      // silver frame modifiers, metal 1: D = 11, cap C = 0.6: 0.6 * 27 = 16.2
      {Rarity::BRONZE, Rarity::SILVER, 1, 1, 26, 13, 13, 16},
      // gold metal and frame: L = 10, x = 11, D = 32, F = 0.5: 32 + 22 + 60.5 = 114.5;
      // cap 0.7 * ((10 + 3) * 2)^3
      {Rarity::GOLD, Rarity::GOLD, 1, 1, 343, 229, 114, 12303},
  };
  for (const Case& c : cases) {
    // The constructor takes frame before metal, the reverse of the Case fields. Both are Rarity,
    // so a swap would compile.
    Unit u("i1", Catalog(), c.level, 0, c.star, c.frame, c.metal);
    EXPECT_EQ(u.GetStatBaseValue(EStatType::ATTACK), c.atk) << c.level << "/" << ToString(c.metal);
    EXPECT_EQ(u.GetStatBaseValue(EStatType::DEFENSE), c.def);
    EXPECT_EQ(u.GetStatBaseValue(EStatType::PASS), c.pass);
    EXPECT_EQ(u.xpMax, c.xpMax);
    EXPECT_EQ(u.levelMax, 10 * c.star);
    // A forward's power is attack plus half its defence, 18 + 6 = 24 in the first row; pass does
    // not count.
    EXPECT_EQ(u.GetTotalPower(), static_cast<float>(c.atk) + 0.5f * static_cast<float>(c.def));
    EXPECT_EQ(u.lastCalculedPower, u.GetTotalPower());
  }
}

TEST_F(UnitTest, ZeroCatalogModifierFloorsEveryStatAtOne) {
  UnitBase base = Catalog();
  base.BATK = base.BDEF = base.BPASS = 0;
  Unit u("i1", base, 4, 0, 1, Rarity::BRONZE, Rarity::BRONZE);
  for (EStatType t : Unit::allStats) EXPECT_EQ(u.GetStatBaseValue(t), 1);
}

TEST_F(UnitTest, UnknownFrameGivesMinusOneModifierAndMinimumStats) {
  Unit u("i1", Catalog(), 1, 0, 1, static_cast<Rarity>(0), Rarity::BRONZE);
  // Frame 0 matches no modifier set and answers -1; the negative product is then raised to the
  // minimum stat of 1.
  EXPECT_EQ(u.GetATKModifier(), -1);
  EXPECT_EQ(u.GetStatBaseValue(EStatType::ATTACK), 1);
  EXPECT_EQ(u.xpMax, 1);  // no C entry for frame 0: the floor value
}

TEST_F(UnitTest, ImprovePreviews) {
  struct Case {
    int level, xp, add;
    int expectLevel, expectXp, expectXpMax;
  };
  // The caps of this card fit floor(0.5 * (level + 2)^3): 13, 32 and 62 at levels 1 to 3, 665 at 9
  // and 864 at 10. In the second row 55 points pay 13 and 32 and leave 10. In the last, 665 points
  // reach level 10 and the remaining 5000 are cut to 864.
  const Case cases[] = {
      {1, 0, 13, 2, 0, 32},              // exactly one cap: one level, xp 0
      {1, 0, 13 + 32 + 10, 3, 10, 62},   // several levels, each cap from its own level
      {1, 5, 7, 1, 12, 13},              // below the cap
      {9, 0, 665 + 5000, 10, 864, 864},  // one below the cap: stops there with a full bar
  };
  for (const Case& c : cases) {
    Unit u("i1", Catalog(), c.level, c.xp, 1, Rarity::BRONZE, Rarity::BRONZE);
    auto preview = u.PreImprove(c.add);
    EXPECT_EQ(preview->level, c.expectLevel) << c.add;
    EXPECT_EQ(preview->xp, c.expectXp) << c.add;
    EXPECT_EQ(preview->xpMax, c.expectXpMax) << c.add;
    EXPECT_EQ(u.level, c.level);  // the original is unchanged
    // A unit built directly at the expected level is the yardstick: gaining levels must give the
    // same stats as starting there.
    Unit fresh("x", Catalog(), c.expectLevel, 0, 1, Rarity::BRONZE, Rarity::BRONZE);
    EXPECT_EQ(preview->GetStatBaseValue(EStatType::ATTACK),
              fresh.GetStatBaseValue(EStatType::ATTACK));
    u.Improve(c.add);
    EXPECT_EQ(u.level, c.expectLevel);
    EXPECT_EQ(u.xp, c.expectXp);
    EXPECT_EQ(u.GetStatBaseValue(EStatType::PASS), fresh.GetStatBaseValue(EStatType::PASS));
  }
}

TEST_F(UnitTest, RankUpAndPromotion) {
  // One star allows 10 levels and 864 is the cap of level 10, so this card is full and can only
  // rank up.
  Unit u("i1", Catalog(), 10, 864, 1, Rarity::BRONZE, Rarity::BRONZE);
  EXPECT_FALSE(u.CanImprove());
  EXPECT_TRUE(u.CanRankUp());
  EXPECT_FALSE(u.CanPromote());
  auto preview = u.PreRankUp();
  EXPECT_EQ(preview->star, 2);
  EXPECT_EQ(preview->level, 1);
  EXPECT_EQ(preview->xp, 0);
  EXPECT_EQ(preview->levelMax, 20);
  // Ranking up returns to level 1 but not to the old values: the second star raises x to 2, so the
  // cap is 32 instead of 13.
  EXPECT_EQ(preview->xpMax, 32);
  EXPECT_EQ(preview->GetStatBaseValue(EStatType::ATTACK), 21);  // x = 1 + 1: (10 + 4) * 1.5
  u.RankUp();
  EXPECT_EQ(u.star, 2);
  EXPECT_EQ(u.GetStatBaseValue(EStatType::ATTACK), 21);

  // Level 50 is the limit of five stars, where the next metal follows instead of another star; xp
  // may still be 0.
  Unit top("i2", Catalog(), 50, 0, 5, Rarity::BRONZE, Rarity::BRONZE);
  EXPECT_TRUE(top.CanPromote());
  EXPECT_FALSE(top.CanRankUp());
  // Promote changes top in place and also returns a separate unit with the same new values. Star
  // and level restart at 1, and stats and cap equal the silver row of the first test.
  auto promoted = top.Promote();
  EXPECT_NE(promoted.get(), &top);
  EXPECT_EQ(top.metal, Rarity::SILVER);
  EXPECT_EQ(top.star, 1);
  EXPECT_EQ(top.level, 1);
  EXPECT_EQ(top.levelMax, 10);
  EXPECT_EQ(top.xpMax, 864);
  EXPECT_EQ(top.GetStatBaseValue(EStatType::ATTACK), 48);
  EXPECT_EQ(promoted->metal, Rarity::SILVER);
  EXPECT_EQ(promoted->GetStatBaseValue(EStatType::ATTACK), 48);

  Unit gold("i3", Catalog(), 50, 0, 5, Rarity::BRONZE, Rarity::GOLD);
  EXPECT_FALSE(gold.CanPromote());
  EXPECT_FALSE(gold.CanRankUp());
}

TEST_F(UnitTest, CopiesRebuildStatsWithoutModifiers) {
  Unit u("i1", Catalog(), 3, 0, 1, Rarity::BRONZE, Rarity::BRONZE);
  u.ApplyStatModifier({EStatModifierApplicationType::MULTIPLICATIVE, EStatType::ATTACK, 100});
  EXPECT_EQ(u.GetAreaStat(EStatType::ATTACK), 48);
  EXPECT_EQ(u.GetStatModValue(EStatType::ATTACK), 24);
  auto clone = u.Clone();
  EXPECT_EQ(clone->GetAreaStat(EStatType::ATTACK), 24);
  EXPECT_EQ(clone->instanceId, "i1");
  EXPECT_EQ(clone->fullName(), "Ana Silva");
  u.RemoveAllStatModifiers();
  EXPECT_EQ(u.GetAreaStat(EStatType::ATTACK), 24);
}

TEST_F(UnitTest, NotFitsRequirementsUnitReadsZero) {
  Unit u("i1", Catalog(), 3, 0, 1, Rarity::BRONZE, Rarity::BRONZE);
  auto nf = u.GetNotFitsRequirementsUnit();
  EXPECT_EQ(nf->GetAreaStat(EStatType::ATTACK), 0);
  EXPECT_EQ(nf->GetStatBaseValue(EStatType::DEFENSE), 0);
  EXPECT_EQ(nf->GetTotalPower(), 0);
  EXPECT_EQ(nf->GetATKModifier(), 0);
  nf->ApplyStatModifier({EStatModifierApplicationType::ADDICTIVE, EStatType::ATTACK, 5});
  EXPECT_EQ(nf->GetStatModValue(EStatType::ATTACK), 0);
  auto clone = nf->Clone();
  EXPECT_EQ(typeid(*clone), typeid(Unit));
  // The clone takes over the zero base values that nf shows, but as a plain Unit its area stat is
  // held at the minimum.
  EXPECT_EQ(clone->GetStatBaseValue(EStatType::ATTACK), 0);
  EXPECT_EQ(clone->GetAreaStat(EStatType::ATTACK), 1);  // the minimum
  // Same instance id, different classes: not equal.
  EXPECT_FALSE(u.EqualsObject(nf.get()));
  // Equality goes by instance id and class, so the plain clone matches u although their stats
  // differ.
  EXPECT_TRUE(u.EqualsObject(clone.get()));
  EXPECT_TRUE(Item::AreEqual(nullptr, nullptr));
  EXPECT_FALSE(Item::AreEqual(&u, nullptr));
}

// The previews are of the copy, and a clone is never a not-fitting unit: the three previews of a
// not-fitting card show the card's real stats, as those of the plain card do.
TEST_F(UnitTest, PreviewsOfANotFittingUnitUseTheCopysModifiers) {
  Unit full("i1", Catalog(), 10, 0, 1, Rarity::BRONZE, Rarity::BRONZE);
  Unit top("i2", Catalog(), 50, 0, 5, Rarity::BRONZE, Rarity::BRONZE);
  auto fullNf = full.GetNotFitsRequirementsUnit();
  auto topNf = top.GetNotFitsRequirementsUnit();
  struct Case {
    const char* name;
    std::shared_ptr<Unit> plain, notFitting;
  };
  const Case cases[] = {
      {"improve", Unit("i3", Catalog(), 3, 0, 1, Rarity::BRONZE, Rarity::BRONZE).PreImprove(10),
       Unit("i3", Catalog(), 3, 0, 1, Rarity::BRONZE, Rarity::BRONZE)
           .GetNotFitsRequirementsUnit()
           ->PreImprove(10)},
      {"rank-up", full.PreRankUp(), fullNf->PreRankUp()},
      {"promote", top.PrePromote(), topNf->PrePromote()},
  };
  for (const Case& c : cases) {
    for (EStatType t : Unit::allStats) {
      // If both previews sat at the minimum of 1, the next check would pass without showing
      // anything; this rules that out.
      EXPECT_GT(c.plain->GetStatBaseValue(t), 1) << c.name;
      EXPECT_EQ(c.notFitting->GetStatBaseValue(t), c.plain->GetStatBaseValue(t)) << c.name;
    }
    EXPECT_EQ(c.notFitting->xpMax, c.plain->xpMax) << c.name;
  }
}

TEST_F(UnitTest, LeagueFit) {
  struct Case {
    Rarity metal;
    int star;
    bool fitsMin, fitsMax;
    Rarity forcedMetal;
  };
  // League from silver 3 stars to gold 2 stars.
  const Case cases[] = {
      {Rarity::SILVER, 2, false, true, Rarity::SILVER},  // fails only by stars: unchanged
      {Rarity::SILVER, 3, true, true, Rarity::SILVER},  {Rarity::GOLD, 1, true, true, Rarity::GOLD},
      {Rarity::GOLD, 3, true, false, Rarity::GOLD},  // fails the max only by stars
      {Rarity::BRONZE, 5, false, true, Rarity::SILVER},
  };
  for (const Case& c : cases) {
    Unit u("i", Catalog(), 1, 0, c.star, Rarity::BRONZE, c.metal);
    // Metal is compared first and stars only between equal metals: gold with 1 star passes the
    // silver 3-star minimum, while bronze with 5 stars fails it.
    EXPECT_EQ(u.FitsLeagueMinRequirements(3, Rarity::SILVER), c.fitsMin);
    EXPECT_EQ(u.FitsLeagueMaxRequirements(2, Rarity::GOLD), c.fitsMax);
    // Forcing moves only the metal, to the limit it misses. Stars stay as they are, so a card
    // short by stars alone still does not fit afterwards.
    u.ForceToFitLeagueRequirements(3, Rarity::SILVER, 2, Rarity::GOLD);
    EXPECT_EQ(u.metal, c.forcedMetal);
    EXPECT_EQ(u.star, c.star);
  }
  Unit over("i", Catalog(), 1, 0, 1, Rarity::BRONZE, Rarity::GOLD);
  over.ForceToFitLeagueRequirements(1, Rarity::BRONZE, 5, Rarity::SILVER);
  EXPECT_EQ(over.metal, Rarity::SILVER);
}

TEST_F(UnitTest, LevelUpBonus) {
  Unit target("t", Catalog("101", EUnitType::FORWARD), 1, 0, 1, Rarity::BRONZE, Rarity::BRONZE);
  Unit sameCard("s", Catalog("101", EUnitType::FORWARD), 1, 0, 1, Rarity::BRONZE, Rarity::BRONZE);
  Unit sameRole("r", Catalog("102", EUnitType::FORWARD), 1, 0, 1, Rarity::BRONZE, Rarity::BRONZE);
  Unit other("o", Catalog("103", EUnitType::DEFENDER), 1, 0, 1, Rarity::BRONZE, Rarity::BRONZE);
  // The same catalog id gives XP_4 and the same unit type with another id XP_2. A matching
  // instance id overrides both, so a card earns no bonus from itself.
  EXPECT_EQ(sameCard.GetLevelUpBonus(&target), LevelUpBonus::XP_4);
  EXPECT_EQ(sameRole.GetLevelUpBonus(&target), LevelUpBonus::XP_2);
  EXPECT_EQ(other.GetLevelUpBonus(&target), LevelUpBonus::NONE);
  EXPECT_EQ(target.GetLevelUpBonus(&target), LevelUpBonus::NONE);  // same copy, same card id
  EXPECT_EQ(target.GetLevelUpBonus(nullptr), LevelUpBonus::NONE);
}

TEST_F(UnitTest, BestUnitAndTexts) {
  auto weak = std::make_shared<Unit>("w", Catalog(), 1, 0, 1, Rarity::BRONZE, Rarity::BRONZE);
  auto strong = std::make_shared<Unit>("s", Catalog(), 5, 0, 1, Rarity::BRONZE, Rarity::BRONZE);
  auto equal = std::make_shared<Unit>("e", Catalog(), 5, 0, 1, Rarity::BRONZE, Rarity::BRONZE);
  // strong and equal have the same power and pointers are compared, so the first of the best has
  // to win. Null entries are skipped.
  EXPECT_EQ(UnitsUtils::GetBestUnit({nullptr, weak, strong, equal}), strong);
  EXPECT_EQ(UnitsUtils::GetBestUnit({nullptr}), nullptr);
  EXPECT_EQ(UnitsUtils::GetBestUnit({}), nullptr);
  EXPECT_EQ(Unit().ToString(), "Empty");
  EXPECT_EQ(
      weak->ToString(),
      "[Unit] InstanceId: w, UnitId: 101, atk: 18, pass: 6, def: 12, xpMax: 13, levelMax: 10");
  // Position is the index in the list and counts the null entry at 0, which prints nothing itself.
  EXPECT_EQ(Unit::ToUnitsString({nullptr, weak}),
            "[101, Position = 1, Lvl = 1 , Frame = BRONZE , Metal = BRONZE , Star = 1] ");
  EXPECT_EQ(Item::ParseItemType("Bundle"), Item::EItemType::Bundle);
  EXPECT_EQ(Item::ParseItemType("Card"), Item::EItemType::Other);
  EXPECT_EQ(UnitBase::NumberToText(12.0), "12");
}

TEST(UnitWithoutTablesTest, FormulasFallBackInsteadOfReadingPastTheEnd) {
  // The tables are static and this test has no fixture, so whatever an earlier test left there is
  // cleared first.
  FormulasManager::ClearTables();
  Unit u("i1", Catalog(), 1, 0, 1, Rarity::BRONZE, Rarity::BRONZE);
  EXPECT_EQ(u.GetStatBaseValue(EStatType::ATTACK), 1);
  EXPECT_EQ(u.xpMax, 1);
  EXPECT_FALSE(FormulasManager::GetD(Rarity::BRONZE, Rarity::BRONZE).has_value());
}

}  // namespace
}  // namespace zq
