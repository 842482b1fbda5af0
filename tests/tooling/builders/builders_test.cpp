// Every builder family builds its record with its defaults, its setters change only their
// value, and a record built twice is two records.
#include <gtest/gtest.h>

#include "records/record.h"
#include "tooling/builders/client_balancing_factory.h"
#include "tooling/builders/currency_factory.h"
#include "tooling/builders/device_info_test_factory.h"
#include "tooling/builders/league_builders.h"
#include "tooling/builders/player_factory.h"

namespace zq {
namespace {

// The builders convert to their records on assignment, so each declaration below is a finished
// record. A field without a setter call keeps its default.
TEST(BuildersTest, CurrenciesAndDeviceSettings) {
  PlayerDataCurrency empty = CurrencyFactory::PlayerDataCurrency();
  EXPECT_EQ(empty.name, "");
  EXPECT_EQ(empty.amount, 0);
  // The recharge time is given in milliseconds: 5000 becomes a time point 5000 ms after the epoch.
  // The change time is not set and stays at the epoch.
  PlayerDataCurrency energy =
      CurrencyFactory::PlayerDataCurrency().WithId("EN").WithValue(12).WithLastRechargeTime(5000);
  EXPECT_EQ(energy.name, "EN");
  EXPECT_EQ(energy.amount, 12);
  EXPECT_EQ(energy.lastRechargeTime, base::TimePoint(base::Milliseconds(5000)));
  EXPECT_EQ(energy.lastChangeTime, base::TimePoint{});

  // The builder is turned into a DeviceInfo first, because EXPECT_EQ takes its arguments in their
  // own types and would otherwise receive the builder itself.
  EXPECT_EQ(DeviceInfo(DeviceInfoTestFactory::DeviceInfo()), DeviceInfo(0, false));
  EXPECT_EQ(DeviceInfo(DeviceInfoTestFactory::DeviceInfo().WithScreenSleepTimeout(-1)),
            DeviceInfo(-1, false));
}

// The default record fills three tables with fixed values. Random() then replaces some of those
// values and keeps others, and both halves are checked.
TEST(BuildersTest, BalancingFillsStatsSharedAndImproveOnly) {
  Server::ClientBalancing balancing = ClientBalancingFactory::ClientBalancing();
  // Stops the test before metal[2] is read from a shorter list.
  ASSERT_EQ(balancing.unitsStats.D.metal.size(), 3u);
  EXPECT_EQ(balancing.unitsStats.F.metal[2].frame, (std::vector<float>{0, 0, 0}));
  ASSERT_EQ(balancing.unitsStats.LevelMod.metal.size(), 3u);
  EXPECT_EQ(balancing.unitsStats.LevelMod.metal[1].star,
            (std::vector<float>{150, 160, 180, 210, 250}));
  EXPECT_EQ(balancing.unitsShared.Constants.rankMod, 5.f);
  EXPECT_EQ(balancing.unitsImprove.C.frame, (std::vector<float>{0.104f, 0.2319f, 0.6208f}));
  EXPECT_EQ(balancing.unitsImprove.BronzeMetalMod.metal, (std::vector<float>{0, 0.25f, 0.75f}));
  // The other tables stay empty.
  EXPECT_EQ(Server::ToJsonText(balancing.unitsRankUp),
            Server::ToJsonText(Server::ClientBalancing{}.unitsRankUp));
  // Comparing the JSON text covers a whole table with its nested fields in one check.
  EXPECT_EQ(Server::ToJsonText(balancing.currency),
            Server::ToJsonText(Server::ClientBalancing{}.currency));

  // One builder serves both uses of Random below: without arguments it returns a balancing record,
  // with two bounds a single float.
  ClientBalancingBuilder builder;
  Server::ClientBalancing random = builder.Random();
  // The improvement table and the level modifiers are not drawn at random; they must equal those
  // of the default record.
  EXPECT_EQ(Server::ToJsonText(random.unitsImprove), Server::ToJsonText(balancing.unitsImprove));
  EXPECT_EQ(random.unitsStats.LevelMod.metal[2].star, balancing.unitsStats.LevelMod.metal[2].star);
  // Frame values are drawn from 0 up to but not including 1.
  for (const auto& metal : random.unitsStats.E.metal) {
    for (float v : metal.frame) {
      EXPECT_GE(v, 0.f);
      EXPECT_LT(v, 1.f);
    }
  }
  EXPECT_GE(random.unitsShared.Constants.rankMod, 0.f);
  // The fixed default of 5 is the excluded upper bound of the random one.
  EXPECT_LT(random.unitsShared.Constants.rankMod, 5.f);
  // The lower bound can be drawn, the upper one cannot: 2 is a possible result, 3 is not.
  const float r = builder.Random(2.f, 3.f);
  EXPECT_GE(r, 2.f);
  EXPECT_LT(r, 3.f);
  // The null variant is still a record, equal to one whose fields were never set.
  EXPECT_EQ(
      Server::ToJsonText(Server::ClientBalancing(ClientBalancingFactory::NullClientBalancing())),
      Server::ToJsonText(Server::ClientBalancing{}));
}

// Goes from the small builders to the large one: requirements, then league data, then the whole
// league entity with milestones, prices and state.
TEST(BuildersTest, LeaguesWithTheirMilestonesPricesAndState) {
  Server::LeagueRequirements requirements = LeagueRequirementsBuilder();
  EXPECT_EQ(requirements.minUnit.metal, Server::EMetalType::BRONZE);
  EXPECT_EQ(requirements.minUnit.star, 1);
  EXPECT_EQ(requirements.maxUnit.metal, Server::EMetalType::SILVER);
  EXPECT_EQ(requirements.maxUnit.star, 5);
  // Changing the upper limit leaves the lower one at its default of one star.
  Server::LeagueRequirements gold =
      LeagueRequirementsBuilder().WithMaxUnit(Server::EMetalType::GOLD, 3);
  EXPECT_EQ(gold.maxUnit.metal, Server::EMetalType::GOLD);
  EXPECT_EQ(gold.minUnit.star, 1);

  Server::LeagueData data = LeagueDataBuilder();
  EXPECT_EQ(data.LeagueConfiguration.id, "league_1");
  // The configuration and the state each carry the league's id, and the two must agree.
  EXPECT_EQ(data.LeagueState.id, "league_1");
  // The league data narrows the upper limit to bronze, where the requirements builder alone gives
  // silver.
  EXPECT_EQ(data.LeagueConfiguration.requirements.maxUnit.metal, Server::EMetalType::BRONZE);

  // Only the fans are overridden. The win streak and the multiplier checked at the end are
  // defaults of the entity builder.
  LeagueEntity league = LeagueEntityBuilder().WithFans(300);
  const auto& configuration = league.Configuration();
  // Indexes up to 3 are read below, so the test stops here if a milestone is lacking.
  ASSERT_EQ(configuration.milestones.size(), 4u);
  EXPECT_EQ(configuration.milestones[0].accumulatedFansNeeded, 50);
  EXPECT_EQ(configuration.milestones[3].accumulatedFansNeeded, 1500);
  EXPECT_EQ(configuration.milestones[2].rewards.size(), 5u);
  const Server::RewardInfo& unit = configuration.milestones[1].rewards[0];
  EXPECT_EQ(unit.type, Server::ERewardType::UNIT);
  // A reward's data has to be read as the type that its type field names: a UNIT reward as
  // Server::Unit, the currency reward further down as Server::Currency.
  auto parsed = unit.ReadDataAs<Server::Unit>();
  // The read can fail and return nothing, so it is checked before the arrow is used.
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->unitId, "0001");
  EXPECT_EQ(parsed->level, 1);
  EXPECT_EQ(parsed->metal, Server::EMetalType::BRONZE);
  auto currency = configuration.milestones[0].rewards[1].ReadDataAs<Server::Currency>();
  ASSERT_TRUE(currency);
  EXPECT_EQ(currency->Id, "CR");
  EXPECT_EQ(currency->Amount, 20);
  EXPECT_EQ(configuration.price.EntryFee.Id, "HC");
  EXPECT_EQ(configuration.price.MatchCost.Amount, 4);
  EXPECT_EQ(configuration.reRollConfiguration.currencyType, "HC");
  EXPECT_EQ(league.LeagueState().fans, 300);
  EXPECT_EQ(league.LeagueState().winStreak, 4);
  EXPECT_FLOAT_EQ(league.LeagueState().fansMultiplier, 2.5f);
}

// The match builders add nothing to an empty record; the catalog builder has a plain form and a
// random one.
TEST(BuildersTest, MatchRecordsAndCatalogData) {
  EXPECT_EQ(Server::ToJsonText(
                Server::GetMatchOpponentsResponse(PlayerFactory::GetMatchOpponentsResponse())),
            Server::ToJsonText(Server::GetMatchOpponentsResponse{}));
  EXPECT_EQ(Server::ToJsonText(Server::MatchInfo(PlayerFactory::GetMatchInfo())),
            Server::ToJsonText(Server::MatchInfo{}));
  // Setting the type does not fill in any statistics: they stay 0 until Random() is called.
  Server::CatalogUnitCustomData plain =
      CatalogUnitCustomDataBuilder().WithType(Server::EUnitType::FORWARD);
  EXPECT_EQ(plain.type, Server::EUnitType::FORWARD);
  EXPECT_EQ(plain.BATK, 0.f);
  Server::CatalogUnitCustomData random = CatalogUnitCustomDataBuilder().Random();
  // All nine statistics are drawn from 0 up to but not including 2. XPMod is not among the random
  // fields and stays 0.
  for (float v : {random.BATK, random.BDEF, random.BPASS, random.SATK, random.SDEF, random.SPASS,
                  random.GATK, random.GDEF, random.GPASS}) {
    EXPECT_GE(v, 0.f);
    EXPECT_LT(v, 2.f);
  }
  EXPECT_EQ(random.XPMod, 0.f);
}

}  // namespace
}  // namespace zq
