/*
 * Plays halves with UC_MatchRuntime and compares them, turn by turn, with a second reading of the
 * rules. MakeInput supplies two fixed line-ups and a seeded FGRandom; ReferenceHalf replays the
 * turns from a std::mt19937 of the same seed, and Code turns both play lists into short text. They
 * agree only while both take the same number of draws in the same order. Later tests feed
 * hand-written plays to MatchResult and MatchOutputCheated to check goals, statistics and forced
 * results.
 */
#include "match/engine/simulation/uc_match_runtime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "match/engine/simulation/match_time_output.h"
#include "match/engine/simulation/predefined_match_plays.h"
#include "tests/match/engine/balancing_fixture.h"
#include "tests/match/engine/test_helpers.h"

namespace zq {
namespace {

using namespace zq::testing;
using PT = MatchPlays::PlayTypes;

// A 4-4-2 with units of the given strength.
std::shared_ptr<LineUp> MakeLineUp(int strength, const std::string& prefix) {
  // Of the 24 slots, 0 is the goalkeeper, 1 to 5 hold the defenders, 11 to 15 the midfielders, 21
  // and 23 the forwards. The type choice below depends on this ascending numbering, and the same
  // list makes the mask, so each unit stands on a usable slot.
  std::vector<int> slots = {0, 1, 2, 4, 5, 11, 12, 14, 15, 21, 23};
  LineUp::Units units(24);
  for (size_t i = 0; i < slots.size(); ++i) {
    int s = slots[i];
    EUnitType type = s == 0    ? EUnitType::GOALKEEPER
                     : s <= 5  ? EUnitType::DEFENDER
                     : s <= 15 ? EUnitType::MIDFIELDER
                               : EUnitType::FORWARD;
    // Each entry is 3 stronger than the one before. With strength 40, slot 21 is entry 9: v = 67,
    // so attack 67, pass 69 and defence 68.
    int v = strength + static_cast<int>(i) * 3;
    units[s] = MakeUnit(prefix + std::to_string(i), prefix + "c" + std::to_string(i), type, v,
                        v + 2, v + 1);
  }
  return std::make_shared<LineUp>(0, MakeFormation("442", Mask(slots)), units);
}

// Each call makes a new generator, but it is held by shared pointer: running one input twice goes
// on with the draws where the first run stopped. turnCount keeps its default, which the tests
// below expect to mean 15 turns.
MatchInput MakeInput(uint32_t seed, EPlayerType kickOff = EPlayerType::PLAYER) {
  MatchInput input;
  input.playerLineUp = MakeLineUp(40, "p");
  input.opponentLineUp = MakeLineUp(44, "o");
  input.random = std::make_shared<FGRandom>(seed);
  input.matchSeed = seed;
  input.matchId = 77;
  input.initialState = {EFieldAreas::MIDFIELD, kickOff, EGoalScored::NO};
  return input;
}

// An independent reading of the turn rules over the standard library's Mersenne Twister.
std::vector<PlayData> ReferenceHalf(const MatchInput& input, std::mt19937& mt, int turns) {
  auto value = [&](EPlayerType side, EFieldAreas area, EStatType stat) {
    const auto& l = side == EPlayerType::PLAYER ? input.playerLineUp : input.opponentLineUp;
    return l->GetFieldAreaValue(area, stat);
  };
  // With p1 = p2 = 1, a = b = 1000 and r lies in 0 to 1999; the bound is included, so 1001 of the
  // 2000 remainders succeed. The 64-bit types keep the draw non-negative and a + b from
  // overflowing. Each call takes exactly one draw.
  auto roll = [&](float p1, float p2) {
    int64_t a = static_cast<int64_t>(std::floor(1000.0f * p1));
    int64_t b = static_cast<int64_t>(std::floor(1000.0f * p2));
    int64_t r = static_cast<int64_t>(mt()) % (a + b);
    return r <= a;
  };
  std::vector<PlayData> plays = {input.initialState};
  PlayData p = input.initialState;
  for (int i = 0; i < turns; ++i) {
    EPlayerType att = p.ballControl;
    EPlayerType def = OtherSide(att);
    // This case has to come first: a goal is stored as an ATTACK play with the scorer still in
    // control, so without it the next turn would roll another shot. The restart uses up a turn but
    // no draw, and def is the side that conceded.
    if (p.goalScored != EGoalScored::NO) {
      p = {EFieldAreas::MIDFIELD, def, EGoalScored::NO};
    } else if (p.fieldArea == EFieldAreas::DEFENSE) {
      // Areas are named from the side in control, so a ball lost in defence puts the winner in
      // ATTACK, just as a failed shot below leaves the other side in DEFENSE.
      p = roll(value(att, EFieldAreas::DEFENSE, EStatType::PASS),
               value(def, EFieldAreas::ATTACK, EStatType::DEFENSE))
              ? PlayData{EFieldAreas::MIDFIELD, att, EGoalScored::NO}
              : PlayData{EFieldAreas::ATTACK, def, EGoalScored::NO};
    } else if (p.fieldArea == EFieldAreas::MIDFIELD) {
      p = roll(value(att, EFieldAreas::MIDFIELD, EStatType::PASS),
               value(def, EFieldAreas::MIDFIELD, EStatType::DEFENSE))
              ? PlayData{EFieldAreas::ATTACK, att, EGoalScored::NO}
              : PlayData{EFieldAreas::MIDFIELD, def, EGoalScored::NO};
    } else {
      EGoalScored g = att == EPlayerType::PLAYER ? EGoalScored::PLAYER : EGoalScored::OPPONENT;
      p = roll(value(att, EFieldAreas::ATTACK, EStatType::ATTACK),
               value(def, EFieldAreas::DEFENSE, EStatType::DEFENSE))
              ? PlayData{EFieldAreas::ATTACK, att, g}
              : PlayData{EFieldAreas::DEFENSE, def, EGoalScored::NO};
    }
    plays.push_back(p);
  }
  return plays;
}

// Writes area letter, side letter and '!' for a goal, as in "Mp Ap Ap! Mo ". The area letter is
// looked up by number, so EFieldAreas has to keep DEFENSE, MIDFIELD, ATTACK as 0, 1, 2. The last
// token ends in a space too, and expected texts must include it.
std::string Code(const std::vector<PlayData>& plays) {
  static const char kArea[] = {'D', 'M', 'A'};
  std::string s;
  for (const PlayData& p : plays) {
    s += kArea[static_cast<int>(p.fieldArea)];
    s += p.ballControl == EPlayerType::PLAYER ? 'p' : 'o';
    if (p.goalScored != EGoalScored::NO) s += '!';
    s += ' ';
  }
  return s;
}

TEST(MatchSimulationTest, HalvesAgreeWithAnIndependentReading) {
  for (uint32_t seed : {0u, 1u, 42u, 5489u, 0xDEADBEEFu, 123456u, 999u}) {
    MatchInput input = MakeInput(seed);
    // One reference generator serves both halves, so a draw too many or too few in the first half
    // also upsets the comparison of the second.
    std::mt19937 mt(seed);
    UC_MatchRuntime runtime;
    auto first = runtime.RunMatch(input, PredefinedMatchPlays());
    ASSERT_EQ(first->playList.size(), 16u);
    EXPECT_EQ(Code(first->playList), Code(ReferenceHalf(input, mt, 15))) << seed;
    // The second half continues the same generator, kicked off by the opponent.
    input.initialState.ballControl = EPlayerType::OPPONENT;
    auto second = runtime.RunMatch(input, PredefinedMatchPlays());
    EXPECT_EQ(Code(second->playList), Code(ReferenceHalf(input, mt, 15))) << seed;
  }
}

// Recorded outcomes of fixed seeds and line-ups; any change to the rules, the generator or the
// arithmetic shows here.
TEST(MatchSimulationTest, GoldenHalves) {
  // The rows of the included list fill these fields by position, so the field order must match
  // them.
  struct Golden {
    uint32_t seed;
    const char* firstHalf;
    int playerGoals;
    int opponentGoals;
    uint32_t seedAfter;
  };
  const Golden goldens[] = {
#include "tests/match/engine/simulation/golden_halves.inc"
  };
  for (const Golden& g : goldens) {
    MatchInput input = MakeInput(g.seed);
    UC_MatchRuntime runtime;
    auto half = runtime.RunMatch(input, PredefinedMatchPlays());
    EXPECT_EQ(Code(half->playList), g.firstHalf) << g.seed;
    EXPECT_EQ(half->CountPlayerGoals(), g.playerGoals) << g.seed;
    EXPECT_EQ(half->CountOpponentGoals(), g.opponentGoals) << g.seed;
    EXPECT_EQ(half->randomSeed, g.seedAfter) << g.seed;
    EXPECT_EQ(input.random->GetSeed(), g.seedAfter);
    EXPECT_EQ(half->matchId, 77);
  }
}

// Stat tables that make huge cards: D = 600000 and E = F = 0 for every metal and frame.
Server::ClientBalancing HugeStatTables() {
  // Assigning with the current size replaces the values but keeps the length of each row, so an
  // index that was valid stays valid. With E and F at zero the level no longer matters: a stat is
  // 600000 times the card's modifier.
  Server::ClientBalancing b = LoadBalancingFixture();
  for (auto& m : b.unitsStats.D.metal) m.frame.assign(m.frame.size(), 600000.0f);
  for (auto& m : b.unitsStats.E.metal) m.frame.assign(m.frame.size(), 0.0f);
  for (auto& m : b.unitsStats.F.metal) m.frame.assign(m.frame.size(), 0.0f);
  return b;
}

// One bronze midfielder in slot 13 of a formation where only slot 13 is usable.
std::shared_ptr<LineUp> LoneMidfielder(const std::string& id, float bpass, float bdef) {
  UnitBase base(id, "Unit");
  base.unitType = EUnitType::MIDFIELDER;
  base.BPASS = bpass;
  base.BDEF = bdef;
  auto unit = std::make_shared<Unit>(id + "-1", base, 1, 0, 1, Rarity::BRONZE, Rarity::BRONZE);
  return std::make_shared<LineUp>(0, MakeFormation("only13", Mask({13})), Slots({{13, unit}}));
}

// Midfield values far above the old per-value clamp of 2^30 - 1 whose sum still fits 32 bits:
// a = 1 200 000 000, b = 900 000 000, and the first draw of seed 4 is 4153361530, so
// r = 2053361530 > a and the player loses the ball in midfield.
TEST(MatchSimulationTest, GoldenHalfWithRollValuesAboveTwoToTheThirty) {
  FormulasManager::SetTables(HugeStatTables());
  // Clears the static tables when the test leaves, also when a failed ASSERT returns early;
  // otherwise later tests in the same process could still read the huge values.
  struct Clear {
    ~Clear() { FormulasManager::ClearTables(); }
  } clear;
  MatchInput input;
  input.playerLineUp = LoneMidfielder("p", 1.0f, 0.0f);
  input.opponentLineUp = LoneMidfielder("o", 0.0f, 1.5f);
  input.random = std::make_shared<FGRandom>(4);
  input.initialState = {EFieldAreas::MIDFIELD, EPlayerType::PLAYER, EGoalScored::NO};
  input.turnCount = 1;
  // Checks the inputs before the outcome is judged. The pass stat of 600000 has to read as 1200000
  // in midfield, twice the stat, while the defence of 900000 is read once.
  ASSERT_EQ(std::floor(1000.0f * input.playerLineUp->GetFieldAreaValue(EFieldAreas::MIDFIELD,
                                                                       EStatType::PASS)),
            1200000000.0);
  ASSERT_EQ(std::floor(1000.0f * input.opponentLineUp->GetFieldAreaValue(EFieldAreas::MIDFIELD,
                                                                         EStatType::DEFENSE)),
            900000000.0);
  // Uses a generator of its own, because a draw taken from input.random would shift the one the
  // match needs.
  EXPECT_EQ(FGRandom(4).NextUInt(), 4153361530u);
  auto half = UC_MatchRuntime().RunMatch(input, PredefinedMatchPlays());
  ASSERT_EQ(half->playList.size(), 2u);
  EXPECT_EQ(half->playList[1],
            (PlayData{EFieldAreas::MIDFIELD, EPlayerType::OPPONENT, EGoalScored::NO}));
}

// Where a + b leaves the 32-bit range the single draw is reduced modulo the 64-bit sum, and a
// value beyond the 32-bit range saturates.
TEST(MatchSimulationTest, RollWhoseSumExceedsThirtyTwoBits) {
  struct Case {
    int playerPass, opponentDefense;
  };
  // Midfield pass counts double, so the first case gives a = 2000000000, b = 950000000 and a sum
  // of 2950000000. In the last case a stops at 2147483647 and b is 5000, so nearly every draw
  // succeeds.
  const Case cases[] = {{1000000, 950000}, {1100000, 1100000}, {200000, 2100000}, {2000000000, 5}};
  for (const Case& c : cases) {
    for (uint32_t seed : {1u, 4u, 77u, 5489u, 2024u}) {
      MatchInput input;
      input.playerLineUp = std::make_shared<LineUp>(
          0, MakeFormation("only13", Mask({13})),
          Slots({{13, MakeUnit("p", "pc", EUnitType::MIDFIELDER, 1, c.playerPass, 1)}}));
      input.opponentLineUp = std::make_shared<LineUp>(
          0, MakeFormation("only13", Mask({13})),
          Slots({{13, MakeUnit("o", "oc", EUnitType::MIDFIELDER, 1, 1, c.opponentDefense)}}));
      input.random = std::make_shared<FGRandom>(seed);
      input.turnCount = 1;
      float p1 = input.playerLineUp->GetFieldAreaValue(EFieldAreas::MIDFIELD, EStatType::PASS);
      float p2 = input.opponentLineUp->GetFieldAreaValue(EFieldAreas::MIDFIELD, EStatType::DEFENSE);
      // The limit is applied in double because INT32_MAX has no exact float value; as a float it
      // would become 2147483648.
      int64_t a = std::min<double>(std::floor(static_cast<double>(1000.0f * p1)), INT32_MAX);
      int64_t b = std::min<double>(std::floor(static_cast<double>(1000.0f * p2)), INT32_MAX);
      ASSERT_GT(a + b, INT32_MAX) << c.playerPass;
      std::mt19937 mt(seed);
      // In the first case a draw of 3000000000 leaves 50000000 and succeeds, while 2500000000 is
      // below the sum, stays as it is and fails.
      bool success = static_cast<int64_t>(mt() % static_cast<uint64_t>(a + b)) <= a;
      auto half = UC_MatchRuntime().RunMatch(input, PredefinedMatchPlays());
      ASSERT_EQ(half->playList.size(), 2u);
      EXPECT_EQ(half->playList[1].ballControl,
                success ? EPlayerType::PLAYER : EPlayerType::OPPONENT)
          << c.playerPass << " " << seed;
    }
  }
}

TEST(MatchSimulationTest, GoalIsFollowedByTheConcedingSideWithoutADraw) {
  for (EPlayerType scorer : {EPlayerType::PLAYER, EPlayerType::OPPONENT}) {
    MatchInput input = MakeInput(3);
    input.turnCount = 1;
    EGoalScored goal = scorer == EPlayerType::PLAYER ? EGoalScored::PLAYER : EGoalScored::OPPONENT;
    input.initialState = {EFieldAreas::ATTACK, scorer, goal};
    auto half = UC_MatchRuntime().RunMatch(input, PredefinedMatchPlays());
    ASSERT_EQ(half->playList.size(), 2u);
    EXPECT_EQ(half->playList[1],
              (PlayData{EFieldAreas::MIDFIELD, OtherSide(scorer), EGoalScored::NO}));
    EXPECT_EQ(input.random->GetSeed(), 3u);  // nothing was drawn: the generator never twisted
  }
}

TEST(MatchSimulationTest, FifteenScriptedPlaysMakeNoDraw) {
  MatchInput input = MakeInput(8);
  std::vector<PT> script(15, PT::Steal);
  auto plays = PredefinedMatchPlays::Create(input.initialState, script);
  ASSERT_TRUE(plays.has_value());
  UC_MatchRuntime runtime;
  auto half = runtime.RunMatch(input, *plays);
  ASSERT_EQ(half->playList.size(), 16u);
  EXPECT_EQ(half->playList[0], input.initialState);
  for (size_t i = 0; i < 15; ++i) EXPECT_EQ(half->playList[i + 1], plays->_plays()[i]);
  EXPECT_EQ(half->randomSeed, 8u);  // the generator never twisted
  std::vector<PT> longer(20, PT::Advance);
  auto many = PredefinedMatchPlays::Create(input.initialState, longer);
  // A script longer than the turn count is not cut: the initial state and 20 plays make 21
  // entries.
  auto longHalf = UC_MatchRuntime().RunMatch(input, *many);
  EXPECT_EQ(longHalf->playList.size(), 21u);
}

// The four scripted plays use up four of the 15 turns and the other 11 are rolled. Those start
// again from initialState, not from the last scripted play, so they equal an 11-turn reference
// half.
TEST(MatchSimulationTest, ScriptedPlaysCountButTurnsChainFromTheKickOff) {
  MatchInput input = MakeInput(21);
  std::vector<PT> script = {PT::Advance, PT::Advance, PT::AfterGoal, PT::Steal};
  auto plays = PredefinedMatchPlays::Create(input.initialState, script);
  ASSERT_TRUE(plays.has_value());
  UC_MatchRuntime runtime;
  auto half = runtime.RunMatch(input, *plays);
  ASSERT_EQ(half->playList.size(), 16u);
  std::mt19937 mt(21);
  std::vector<PlayData> reference = ReferenceHalf(MakeInput(21), mt, 11);
  // Entry 0 is the kick-off and 1 to 4 are the script, so the rolled turns begin at 5. The
  // reference has only its kick-off to skip; both ranges hold 11 plays.
  std::vector<PlayData> turns(half->playList.begin() + 5, half->playList.end());
  std::vector<PlayData> expected(reference.begin() + 1, reference.end());
  EXPECT_EQ(Code(turns), Code(expected));
}

TEST(MatchSimulationTest, EqualMinimumValuesRollAgainstTwoThousand) {
  UC_MatchRuntime runtime;
  MatchInput input;
  input.playerLineUp = std::make_shared<LineUp>(0, MakeFormation("f", Mask({})), LineUp::Units{});
  input.opponentLineUp = std::make_shared<LineUp>(0, MakeFormation("f", Mask({})), LineUp::Units{});
  input.random = std::make_shared<FGRandom>(1234);
  input.turnCount = 400;
  auto half = runtime.RunMatch(input, PredefinedMatchPlays());
  std::mt19937 mt(1234);
  // Every area reads 1: a = b = 1000, success when u % 2000 <= 1000.
  for (size_t i = 1; i < half->playList.size(); ++i) {
    const PlayData& prev = half->playList[i - 1];
    // The restart after a goal takes no draw, so it must be skipped before mt() is called; one
    // extra call would put the later comparisons out of step.
    if (prev.goalScored != EGoalScored::NO) continue;
    bool success = (mt() % 2000u) <= 1000u;
    // Success keeps the ball in every area and failure hands it over, so control alone shows how
    // the roll went.
    EXPECT_EQ(half->playList[i].ballControl == prev.ballControl, success) << i;
  }
}

TEST(MatchSimulationTest, RollEdgeCases) {
  UC_MatchRuntime runtime;
  MatchInput input = MakeInput(5);
  // The run without turns comes first, so RollFor is asked of a runtime that has finished a match
  // and has no generator attached any more.
  input.turnCount = 0;
  runtime.RunMatch(input, PredefinedMatchPlays());
  // Without a generator attached only a zero opponent value succeeds.
  EXPECT_TRUE(runtime.RollFor(1, 0));
  EXPECT_FALSE(runtime.RollFor(1, 1));
}

TEST(ScriptedPlaysTest, DerivationRules) {
  PlayData kickOff{EFieldAreas::MIDFIELD, EPlayerType::PLAYER, EGoalScored::NO};
  // Traced from Mp: Advance gives Ap, Advance in attack a goal, AfterGoal a midfield restart for
  // the opponent, Steal the ball back in midfield, Advance Ap, and Steal in attack leaves the
  // opponent in its defence. The kick-off is not part of the list.
  auto plays = PredefinedMatchPlays::Create(
      kickOff, {PT::Advance, PT::Advance, PT::AfterGoal, PT::Steal, PT::Advance, PT::Steal});
  ASSERT_TRUE(plays.has_value());
  EXPECT_EQ(Code(plays->_plays()), "Ap Ap! Mo Mp Ap Do ");
  // AfterGoal without a goal keeps the play (logged), unknown types fail.
  PlayData after = PredefinedMatchPlays::CreateAfterGoalPlay(kickOff);
  EXPECT_EQ(after, kickOff);
  std::string error;
  EXPECT_FALSE(PredefinedMatchPlays::Create(kickOff, {static_cast<PT>(9)}, &error).has_value());
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(kickOff.ToString(), "[PLAYER] MIDFIELD :: goalScored = NO");
  EXPECT_EQ(kickOff.ToMatchString(), "makes a play in midfield");
}

// A source that answers fixed values, so the display statistics can be checked.
class FixedStatsRandom : public MatchStatsRandom {
 public:
  // Both overloads answer the lower bound, which turns the random share of the statistics into a
  // constant.
  float Range(float min, float max) override { return min; }
  int32_t Range(int32_t min, int32_t max) override { return min; }
};

// The line-ups are null, since goals and statistics are read from the plays alone. The match id is
// 1 for each half built here.
std::shared_ptr<MatchTimeOutput> HalfOf(std::vector<PlayData> plays) {
  return std::make_shared<MatchTimeOutput>(1, 0, nullptr, nullptr, std::move(plays));
}

TEST(MatchStatsTest, GoalsShotsPassesAndPossession) {
  using A = EFieldAreas;
  using S = EPlayerType;
  using G = EGoalScored;
  auto first = HalfOf({{A::MIDFIELD, S::PLAYER, G::NO},
                       {A::ATTACK, S::PLAYER, G::NO},
                       {A::ATTACK, S::PLAYER, G::PLAYER},
                       {A::MIDFIELD, S::OPPONENT, G::NO}});
  auto second = HalfOf({{A::MIDFIELD, S::OPPONENT, G::NO}, {A::ATTACK, S::OPPONENT, G::NO}});
  MatchResult result(first, second);
  EXPECT_EQ(result.PlayList().size(), 6u);
  FixedStatsRandom fixed;
  MatchStats s = result.GetMatchStats(fixed);
  EXPECT_EQ(s.PlayerGoals, 1);
  EXPECT_EQ(s.OpponentGoals, 0);
  // Player: plays 0 (first, no possession) and 1 (kept, +2); opponent: 3 (+1), 4 (+2), 5 (+2).
  EXPECT_EQ(s.PlayerPossession, 2);
  // Play 2 carries the goal and adds to neither side: the player has 0 + 2, the opponent 1 + 2 +
  // 2. Play 4 counts as kept although a new half begins there.
  EXPECT_EQ(s.OpponentPossession, 5);
  // Player passes: play 0: 2 * 0.5*0 = 0; play 1: 2 * (0.5 * 2) = 2.
  EXPECT_EQ(s.PlayerPasses, 2);
  // Opponent: play 3 after a player play: 2 * 1 = 2; play 4: 2 * 1.5 = 3; play 5: 2 * 2.5 = 5.
  EXPECT_EQ(s.OpponentPasses, 10);
  // Shots: player 1 goal vs 0 with one attack play: 1; opponent 0 vs 1, one attack play: 3.
  EXPECT_EQ(s.PlayerShoots, 1);
  // Both shot counts fit 2 * goalless attack plays - own goals + goals conceded: 2 * 1 - 1 + 0 = 1
  // for the player, 2 * 1 - 0 + 1 = 3 for the opponent.
  EXPECT_EQ(s.OpponentShoots, 3);
  EXPECT_EQ(s.PlayerPassesAttempt, 340);
  EXPECT_EQ(s.OpponentPassesAttempt, 342);  // 340 + round(10 / 5)
}

TEST(MatchStatsTest, ShotsAreNeverNegative) {
  using A = EFieldAreas;
  using S = EPlayerType;
  using G = EGoalScored;
  auto first = HalfOf({{A::ATTACK, S::PLAYER, G::NO},
                       {A::ATTACK, S::OPPONENT, G::OPPONENT},
                       {A::ATTACK, S::OPPONENT, G::OPPONENT},
                       {A::ATTACK, S::OPPONENT, G::OPPONENT}});
  MatchResult result(first, HalfOf({}));
  FixedStatsRandom fixed;
  MatchStats s = result.GetMatchStats(fixed);
  EXPECT_EQ(s.OpponentGoals, 3);
  EXPECT_EQ(s.PlayerShoots, 5);  // 2 * 1 - 0 + 3
  // The three goal plays do not count as attack plays, so the sum is 2 * 0 - 3 + 0 = -3 and is
  // raised to 0.
  EXPECT_EQ(s.OpponentShoots, 0);
  EXPECT_EQ(result.MatchId, 1);
}

TEST(MatchStatsTest, DefaultSourceVariesButGoalsDoNot) {
  MatchInput input = MakeInput(17);
  auto first = UC_MatchRuntime().RunMatch(input, PredefinedMatchPlays());
  auto second = UC_MatchRuntime().RunMatch(input, PredefinedMatchPlays());
  MatchResult result(first, second);
  MatchStats a = result.GetMatchStats();
  // With the default source, shots and pass attempts may differ between calls, so they are held to
  // lower bounds only; goals and possession come from the plays and have to repeat.
  for (int i = 0; i < 5; ++i) {
    MatchStats b = result.GetMatchStats();
    EXPECT_EQ(a.PlayerGoals, b.PlayerGoals);
    EXPECT_EQ(a.OpponentGoals, b.OpponentGoals);
    EXPECT_EQ(a.PlayerPossession, b.PlayerPossession);
    EXPECT_GE(b.PlayerShoots, 0);
    EXPECT_GE(b.PlayerPassesAttempt, 340);
  }
  EXPECT_EQ(a.PlayerGoals, first->CountPlayerGoals() + second->CountPlayerGoals());
}

TEST(MatchResultTest, ResultFromGoalsAndForcedResults) {
  using A = EFieldAreas;
  using S = EPlayerType;
  using G = EGoalScored;
  auto first = HalfOf({{A::ATTACK, S::PLAYER, G::PLAYER}, {A::ATTACK, S::OPPONENT, G::OPPONENT}});
  auto second = HalfOf({{A::ATTACK, S::OPPONENT, G::OPPONENT}, {A::ATTACK, S::PLAYER, G::PLAYER}});
  MatchResult draw(first, second);
  EXPECT_EQ(draw.GetMatchResult(), Server::EMatchResult::DRAW);  // 2-2 whatever the shots say
  struct Case {
    Server::EMatchResult forced;
    int player, opponent;
    Server::EMatchResult result;
  };
  const Case cases[] = {
      {Server::EMatchResult::DEFEAT, 1, 2, Server::EMatchResult::DEFEAT},
      {Server::EMatchResult::DRAW, 1, 1, Server::EMatchResult::DRAW},
      {Server::EMatchResult::VICTORY, 2, 1, Server::EMatchResult::VICTORY},
      {Server::EMatchResult::SHOW_RESULTS, 2, 2, Server::EMatchResult::DRAW},
      {static_cast<Server::EMatchResult>(9), 0, 0, Server::EMatchResult::DRAW},
  };
  for (const Case& c : cases) {
    // The same draw object serves each case, so building a cheated result must leave it unchanged:
    // the SHOW_RESULTS row still needs its 2-2.
    MatchOutputCheated cheated(draw, c.forced);
    MatchStats s = cheated.GetMatchStats();
    EXPECT_EQ(s.PlayerGoals, c.player);
    EXPECT_EQ(s.OpponentGoals, c.opponent);
    EXPECT_EQ(cheated.GetMatchResult(), c.result);
    // The goals of the new score sit in the first half, even for SHOW_RESULTS, whose source had
    // one player goal in each half.
    EXPECT_EQ(cheated.FirstTime()->CountPlayerGoals(), c.player);
    EXPECT_EQ(cheated.SecondTime()->CountOpponentGoals(), 0);
  }
  // Built from one half alone, the result gets a second half that is empty but not null and
  // carries the same match id.
  MatchOutputCheated firstOnly(*first, Server::EMatchResult::VICTORY);
  EXPECT_EQ(firstOnly.SecondTime()->playList.size(), 0u);
  EXPECT_EQ(firstOnly.SecondTime()->matchId, first->matchId);
  EXPECT_EQ(firstOnly.GetMatchResult(), Server::EMatchResult::VICTORY);
}

}  // namespace
}  // namespace zq
