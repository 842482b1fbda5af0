/*
 * Checks how LeagueEntity judges units, fans and time. A league made from two unit bounds serves
 * the unit and line-up tests, while the others fill a Server::LeagueData, build an entity from it
 * and read the answers back. In the line-up test the league acts through LineUp, which turns its
 * synergies off while one seated unit falls outside the bounds. The table-driven tests stream the
 * case's label or inputs into each check, so a failure names its row.
 */
#include "match/engine/league/league_entity.h"

#include <gtest/gtest.h>

#include "tests/match/engine/test_helpers.h"

namespace zq {
namespace {

using namespace zq::testing;

// Silver 3 stars to gold 2 stars.
std::shared_ptr<LeagueEntity> League() {
  // The minimum comes first, then the maximum. Each star count belongs to its own metal, so a
  // minimum of 3 with a maximum of 2 is still a proper range: silver with 3 or more stars, then
  // gold with up to 2.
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
  // Metal is compared first and stars matter only on a boundary metal. Gold 1 fits although 1 is
  // below the minimum's 3 stars, and bronze 5 fails although 5 is above it.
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
  // With no units at all, or 24 slots holding none, nothing can break the bounds, so both fit.
  EXPECT_TRUE(league->LineUpUnitsFitsRequirements({}));
  EXPECT_TRUE(league->LineUpUnitsFitsRequirements(LineUp::Units(24)));
}

TEST(LeagueEntityTest, OneUnfitUnitTurnsEverySynergyOff) {
  // Each rule asks for a unit with at least the listed metal and stars in its own slot, 16 or 17.
  // The first rule also names 17 as its target, which is why the attack of slot 17 is read below.
  std::vector<RuleText> rules = {
      {0, R"({"position":16,"metal":2,"stars":3})", 0,
       R"({"positionFrom":16,"stats":[0],"positionsTo":[17]})"},
      {0, R"({"position":17,"metal":2,"stars":3})", 1,
       R"({"positionFrom":17,"stats":[0],"areasTo":[2]})"},
  };
  // The two units the rules name are silver with 4 stars and fit the league. Only the bronze unit
  // in 18 does not, and no rule mentions it, so any change in the synergies comes from the league
  // check alone.
  auto units = Slots({{16, MakeUnit("a", "1", EUnitType::FORWARD, 100, 0, 0, Rarity::SILVER, 4)},
                      {17, MakeUnit("b", "2", EUnitType::FORWARD, 100, 0, 0, Rarity::SILVER, 4)},
                      {18, MakeUnit("c", "3", EUnitType::FORWARD, 100, 0, 0, Rarity::BRONZE, 1)}});
  // The line-up starts without a league, so the bronze unit does no harm yet and the first rule is
  // active.
  LineUp lineUp(0, MakeFormation("f", Mask({16, 17, 18}), rules), units);
  ASSERT_EQ(lineUp.GetSynergyFeedbackData().size(), 2u);
  EXPECT_TRUE(lineUp.GetSynergyFeedbackData()[0].condition.isActive);
  lineUp.SetLeagueEntity(League());
  // The test refreshes after setting the league, so the feedback read next is judged under the new
  // bounds.
  lineUp.RefreshSynergies();
  for (const auto& fb : lineUp.GetSynergyFeedbackData()) EXPECT_FALSE(fb.condition.isActive);
  // Back to the bare 100: the inactive rule must also take its bonus off the unit, not just report
  // itself inactive.
  EXPECT_EQ(lineUp.GetUnitAtPosition(17)->GetAreaStat(EStatType::ATTACK), 100);
  // Without the unfit unit the rules hold again.
  lineUp.RemoveUnit(18, true);
  // There is no refresh call after the removal, so RemoveUnit itself has to evaluate the rules
  // again.
  EXPECT_TRUE(lineUp.GetSynergyFeedbackData()[0].condition.isActive);
  EXPECT_EQ(lineUp.GetUnitAtPosition(17)->GetAreaStat(EStatType::ATTACK), 110);
  // A clone keeps the league; forcing the metals into its range keeps stars and values.
  auto clone = lineUp.Clone(4);
  EXPECT_EQ(clone->LeagueEntity(), lineUp.LeagueEntity());
  // Arguments run minimum star, minimum metal, maximum star, maximum metal. Silver already lies in
  // this range, so the metal stays as it is.
  auto forced = lineUp.MakeUpToFitLeagueRequirements(3, Rarity::SILVER, 2, Rarity::GOLD);
  EXPECT_EQ(forced->GetUnitAtPosition(16)->metal, Rarity::SILVER);
  // With gold as both lowest and highest metal, silver has to move: silver 4 becomes gold 4, its
  // stars untouched. The last check shows that the source line-up keeps its silver unit, so the
  // forced line-up works on units of its own.
  Server::LeagueRequirements goldOnly;
  goldOnly.minUnit = {1, Server::EMetalType::GOLD};
  goldOnly.maxUnit = {5, Server::EMetalType::GOLD};
  auto gold = lineUp.MakeUpToFitLeagueRequirements(goldOnly);
  EXPECT_EQ(gold->GetUnitAtPosition(16)->metal, Rarity::GOLD);
  EXPECT_EQ(gold->GetUnitAtPosition(16)->star, 4);
  EXPECT_EQ(lineUp.GetUnitAtPosition(16)->metal, Rarity::SILVER);
}

// Builds league data whose configuration id is "L". Passing "L" as the state id gives an enrolled
// user and passing an empty one a user who is not enrolled; the milestones keep the order they are
// given in.
Server::LeagueData Data(std::vector<int> milestoneFans, std::string stateId, int fans) {
  Server::LeagueData d;
  d.LeagueConfiguration.id = "L";
  for (int f : milestoneFans) {
    Server::LeagueMilestone m;
    m.accumulatedFansNeeded = f;
    d.LeagueConfiguration.milestones.push_back(m);
  }
  d.LeagueState.id = std::move(stateId);
  d.LeagueState.fans = fans;
  return d;
}

TEST(LeagueEntityTest, MilestonesByFansReached) {
  struct Case {
    const char* what;
    std::vector<int> milestones;
    bool enrolled;
    int fans;
    int index;
    bool hasCurrent;
    int currentNeeds;  // when hasCurrent
    float progress;
    bool allDone;
  };
  const std::vector<int> four = {250, 600, 1200, 2000};
  // The index counts the milestones whose need is at most the fans, and the current milestone is
  // the list entry at that index. With 1300 fans, 250, 600 and 1200 are reached, so index 3 needs
  // 2000 and progress is 1300 / 2000 = 0.65. In the unordered list 700 fans reach two, so entry 2
  // needs 600, and 700 / 600 is capped at 1. An empty list gives full progress but does not count
  // as all done.
  const Case cases[] = {
      {"not enrolled: the first milestone", four, false, 100, 0, true, 250, 0.4f, false},
      {"enrolled, none reached", four, true, 100, 0, true, 250, 0.4f, false},
      {"exactly a milestone's fans reaches it", four, true, 250, 1, true, 600, 250 / 600.f, false},
      {"between milestones", four, true, 1300, 3, true, 2000, 0.65f, false},
      {"all reached", four, true, 2000, 4, false, 0, 1.0f, true},
      {"far beyond", four, true, 90000, 4, false, 0, 1.0f, true},
      {"unordered list counts every reached one",
       {1200, 250, 600},
       true,
       700,
       2,
       true,
       600,
       1.0f,
       false},
      {"no milestones", {}, true, 500, 0, false, 0, 1.0f, false},
      {"no milestones, not enrolled", {}, false, 0, 0, false, 0, 1.0f, false},
      {"a milestone of no fans is reached, never divided by",
       {0, 100},
       true,
       0,
       1,
       true,
       100,
       0.0f,
       false},
  };
  for (const Case& c : cases) {
    LeagueEntity league(Data(c.milestones, c.enrolled ? "L" : "", c.fans));
    EXPECT_EQ(league.IsUserEnrolled(), c.enrolled) << c.what;
    EXPECT_EQ(league.GetCurrentMilestoneIndex(), c.index) << c.what;
    Server::LeagueMilestone current;
    // A need that no case lists, so the check below can pass only if the call really filled the
    // milestone in.
    current.accumulatedFansNeeded = -7;
    ASSERT_EQ(league.GetCurrentMilestone(current), c.hasCurrent) << c.what;
    if (c.hasCurrent) EXPECT_EQ(current.accumulatedFansNeeded, c.currentNeeds) << c.what;
    EXPECT_FLOAT_EQ(league.GetCurrentMilestoneProgress(), c.progress) << c.what;
    EXPECT_EQ(league.HasCompletedAllMilestones(), c.allDone) << c.what;
  }
  LeagueEntity league(Data(four, "L", 300));
  // Progress toward one chosen milestone with 300 fans: 300 / 250 is capped at 1, 300 / 600 is 0.5
  // and 300 / 2000 is 0.15. An index outside the list reads as 1.
  EXPECT_FLOAT_EQ(league.GetMilestoneProgress(0), 1.0f);
  EXPECT_FLOAT_EQ(league.GetMilestoneProgress(1), 0.5f);
  EXPECT_FLOAT_EQ(league.GetMilestoneProgress(3), 0.15f);
  EXPECT_FLOAT_EQ(league.GetMilestoneProgress(4), 1.0f);  // no such milestone
  EXPECT_FLOAT_EQ(league.GetMilestoneProgress(-1), 1.0f);
}

TEST(LeagueEntityTest, StateFansAndEnrolment) {
  LeagueEntity league(Data({250}, "", 400));
  EXPECT_EQ(league.CurrentFans(), 0);  // fans count only once enrolled
  Server::LeagueState state;
  state.id = "L";
  state.fans = 400;
  // The new state takes effect at once: its id makes the user enrolled, so its 400 fans now count
  // and pass the only milestone, 250.
  league.UpdateState(state);
  EXPECT_TRUE(league.IsUserEnrolled());
  EXPECT_EQ(league.CurrentFans(), 400);
  EXPECT_TRUE(league.HasCompletedAllMilestones());
}

TEST(LeagueEntityTest, ConfigurationFirstThenState) {
  Server::LeagueData d;
  d.LeagueState.id = "from-state";
  d.LeagueState.tier = "silver";
  d.LeagueState.time = {1000, 2000};
  d.LeagueState.uiConfiguration = {"state_panel", "state_name"};
  // The configuration is still empty here, so id, tier, time and name key all have to come from
  // the state.
  LeagueEntity bare(d);
  EXPECT_EQ(bare.LeagueId(), "from-state");
  EXPECT_EQ(bare.Tier(), "silver");
  EXPECT_EQ(bare.LeagueTime().end, 2000);
  EXPECT_EQ(bare.LeagueUiConfiguration().nameKey, "state_name");
  // The state's values stay in place while the configuration is filled, so the checks on the
  // second entity prove that the configuration wins when both are set.
  d.LeagueConfiguration.id = "from-config";
  d.LeagueConfiguration.tier = "gold";
  d.LeagueConfiguration.time = {5000, 9000};
  d.LeagueConfiguration.uiConfiguration = {"panel", ""};
  d.LeagueConfiguration.price.MatchCost = {"EN", 5};
  d.LeagueConfiguration.price.EntryFee = {"HC", 50};
  d.LeagueConfiguration.reRollConfiguration.maxReRolls = 3;
  // Two rewards make 0 and 1 the valid indexes; 2 and -1 must give null instead of reading past
  // the list.
  d.LeagueConfiguration.classificationRewards.insideTheRangeRewards.resize(2);
  d.LeagueConfiguration.classificationRewards.insideTheRangeRewards[1].withinRange = 0.25f;
  d.LeagueConfiguration.requirements.minUnit = {2, Server::EMetalType::SILVER};
  LeagueEntity full(d);
  EXPECT_EQ(full.LeagueId(), "from-config");
  EXPECT_EQ(full.Tier(), "gold");
  EXPECT_EQ(full.LeagueTime().start, 5000);
  EXPECT_EQ(full.LeagueUiConfiguration().panelImage, "panel");
  EXPECT_EQ(full.GetMatchCost().Id, "EN");
  EXPECT_EQ(full.GetMatchCost().Amount, 5);
  EXPECT_EQ(full.Price().EntryFee.Amount, 50);
  EXPECT_EQ(full.MaxReRolls(), 3);
  ASSERT_NE(full.GetInsideTheRangeReward(1), nullptr);
  EXPECT_FLOAT_EQ(full.GetInsideTheRangeReward(1)->withinRange, 0.25f);
  EXPECT_EQ(full.GetInsideTheRangeReward(2), nullptr);
  EXPECT_EQ(full.GetInsideTheRangeReward(-1), nullptr);
  EXPECT_EQ(full.MinUnit().star, 2);
  EXPECT_EQ(full.MinUnit().metal, Rarity::SILVER);
}

// The distance to each limit is rounded to whole seconds before it is judged. A league has started
// once the rounded time since its start is above 0, and has finished once the rounded time left is
// 0 or less. At 1'999'499 there are 0.501 s left, which rounds to 1, so it still runs; one
// millisecond later it is over.
TEST(LeagueEntityTest, StartAndEndToTheNearestSecond) {
  Server::LeagueData d;
  d.LeagueConfiguration.time = {1'000'000, 2'000'000};
  LeagueEntity league(d);
  struct Case {
    int64_t now;
    bool started;
    bool finished;
  };
  const Case cases[] = {
      {999'000, false, false},   {1'000'499, false, false},  // 0.499 s rounds to 0
      {1'000'500, false, false},                             // a half rounds to even: 0
      {1'000'501, true, false},  {1'001'500, true, false},
      {1'999'499, true, false},  {1'999'500, true, true},  // 0.5 s left rounds to 0
      {2'000'000, true, true},   {2'500'000, true, true},
  };
  for (const Case& c : cases) {
    base::TimePoint now = base::FromUnixMillis(c.now);
    EXPECT_EQ(league.IsStarted(now), c.started) << c.now;
    EXPECT_EQ(league.IsFinished(now), c.finished) << c.now;
  }
  // Extreme server times do not overflow.
  Server::LeagueData far;
  // Counted from time 0, the span since this start is 0 - INT64_MIN, one more than int64_t can
  // hold, so a plain subtraction would overflow.
  far.LeagueConfiguration.time = {INT64_MIN, INT64_MAX};
  LeagueEntity forever(far);
  EXPECT_TRUE(forever.IsStarted(base::FromUnixMillis(0)));
  EXPECT_FALSE(forever.IsFinished(base::FromUnixMillis(0)));
}

}  // namespace
}  // namespace zq
