// The expansion of a simulated half into presentation plays, and the weighted pick behind it.
#include "match/scene/extended_match_generator.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/match/scene/field_fixture.h"

namespace zq {
namespace {

using testing::SimpleGenerator;
using T = EExtendedPlayType;

// PickIndex compares a running sum of the weights with draw x total, and an entry wins as soon as
// its sum reaches the target. For {0, 5, 5} the sums are 0, 5, 10: a draw of 0 is met by the first
// 0, and a draw of 65535 gives the fraction 1 and the target 10, which the last sum meets by being
// equal to it.
TEST(WeightedPickTest, PicksTheFirstEntryWhoseRunningTotalReachesTheTarget) {
  struct Case {
    std::vector<int32_t> weights;
    uint32_t low16;
    size_t expected;
  };
  const Case cases[] = {
      {{0, 5, 5}, 0, 0},                             // a weight-0 head only for a draw of 0
      {{0, 5, 5}, 1, 1},     {{0, 5, 5}, 32767, 1},  // target just under 5
      {{0, 5, 5}, 32768, 2},                         // just over 5
      {{0, 5, 5}, 65535, 2}, {{1, 3}, 32768, 1},     // 4 x 0.5000076 > 1
      {{1, 3}, 16383, 0},                            // 4 x 0.24999 < 1
      {{0, 0, 0}, 40000, 0},                         // all weights 0: the first
      {{7}, 65535, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.weights) + " " + std::to_string(c.low16));
    EXPECT_EQ(ExtendedMatchGenerator::PickIndex(c.weights, static_cast<float>(c.low16) / 65535.f),
              c.expected);
  }
}

// The empty list must answer null without touching the generator: the count is still 1 after the
// second call. A draw spent there would shift every later result that depends on the generator's
// position.
TEST(WeightedPickTest, TakesOneDrawAndNoneFromAnEmptyList) {
  FGRandom random(7);
  ExtendedMatchGenerator g = SimpleGenerator();
  EXPECT_NE(ExtendedMatchGenerator::SelectWeigthedPlayType(random, g.teamPassesOptions), nullptr);
  EXPECT_EQ(random.DrawCount(), 1u);
  EXPECT_EQ(ExtendedMatchGenerator::SelectWeigthedPlayType(random, {}), nullptr);
  EXPECT_EQ(random.DrawCount(), 1u);
}

// Reduces the generated plays to their types in list order, so that a whole sequence can be
// compared or walked.
std::vector<T> Types(const ExtendedMatchGenerator::PlayList& list) {
  std::vector<T> out;
  for (const auto& p : list) out.push_back(p->GetExtendedPlayType());
  return out;
}

// Braces fill PlayData in the order field area, ball controller, goal. A play without the third
// argument is one with no goal.
PlayData P(EFieldAreas a, EPlayerType s, EGoalScored g = EGoalScored::NO) {
  return {a, s, g};
}

// The pass count is random, so the test walks the list instead of comparing it with a fixed one.
// If the first case gets 2, 3 and 2 passes, the list has the kick-off, 2 passes, the interception,
// 3 passes, the advance and 2 passes: 10 weighted picks and 3 pass-count draws, 13 draws in all.
TEST(ExtendedMatchGeneratorTest, ExpandsEachSimulatedPlayIntoPassesAndItsTransition) {
  using A = EFieldAreas;
  using S = EPlayerType;
  struct Case {
    const char* name;
    std::vector<PlayData> plays;
    // Between the passes of each play: the transition type toward the next one (NONE after the
    // last or after a goal).
    std::vector<T> transitions;
  };
  // The fixture puts each type in just one list, so the type expected here also tells which list
  // was used: a change of owner in midfield picks from ballStealOptions, one in attack from
  // attackBallStealOptions.
  const Case cases[] = {
      {"owner change from midfield",
       {P(A::MIDFIELD, S::PLAYER), P(A::MIDFIELD, S::OPPONENT), P(A::ATTACK, S::OPPONENT)},
       {T::BALL_STEAL_INTERCEPTION, T::ADVANCE_FIELD_AREA, T::NONE}},
      {"owner change in attack",
       {P(A::ATTACK, S::PLAYER), P(A::DEFENSE, S::OPPONENT)},
       {T::BALL_STEAL_BAD_PASS, T::NONE}},
      {"a goal: the shot before, only the feedback for it",
       {P(A::ATTACK, S::PLAYER), P(A::ATTACK, S::PLAYER, EGoalScored::PLAYER),
        P(A::MIDFIELD, S::OPPONENT)},
       {T::GOAL_KICK_GOAL, T::GOAL_FEEDBACK, T::NONE}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh generator for each case keeps the draw count at zero before the expansion, so the
    // total at the end belongs to this case alone.
    auto random = std::make_shared<FGRandom>(99);
    ExtendedMatchGenerator g = SimpleGenerator();
    const auto list = g.GenerateExtendedPlayList(random, c.plays);
    const std::vector<T> types = Types(list);
    ASSERT_FALSE(types.empty());
    EXPECT_EQ(types.front(), T::MIDFIELD_KICK_OFF);
    // Walk the list: per play 2 or 3 passes then its transition, or a goal's feedback alone.
    size_t at = 1;
    // Starts at 1 for the kick-off, whose list is drawn from even though it holds a single entry.
    uint64_t picks = 1;
    uint64_t passDraws = 0;
    for (size_t i = 0; i < c.plays.size(); ++i) {
      // A goal play has no passes and so no pass-count draw. The shot itself was already counted
      // as the transition of the play before it.
      if (c.plays[i].goalScored != EGoalScored::NO) {
        ASSERT_LT(at, types.size());
        EXPECT_EQ(types[at++], T::GOAL_FEEDBACK);
        ++picks;
        continue;
      }
      // Counting greedily is enough to find the end of a play's passes, because no transition in
      // the table is itself a sideways pass.
      size_t passes = 0;
      while (at < types.size() && types[at] == T::TEAM_PASS_SIDEWAYS) ++at, ++passes;
      EXPECT_TRUE(passes == 2 || passes == 3) << "play " << i << ": " << passes;
      picks += passes;
      ++passDraws;
      if (c.transitions[i] != T::NONE && c.transitions[i] != T::GOAL_FEEDBACK) {
        ASSERT_LT(at, types.size());
        EXPECT_EQ(types[at++], c.transitions[i]);
        ++picks;
      }
    }
    // Nothing may follow the last play's passes; a leftover entry would mean a transition toward a
    // play that does not exist.
    EXPECT_EQ(at, types.size());
    // One draw per weighted pick and one for each play's pass count.
    EXPECT_EQ(random->DrawCount(), picks + passDraws);
    for (const auto& p : list) {
      EXPECT_EQ(p->extendedPlayData.extendedPlayType, p->GetExtendedPlayType());
    }
  }
}

// The chain works on its own copy of the play index. The expected list begins with the kick-off on
// play 0, then the feedback on play 1 (OPPONENT), then the passes back on play 0 (PLAYER).
TEST(ExtendedMatchGeneratorTest, FollowUpChainsMayMoveToTheNextPlayButNotPastTheLast) {
  auto random = std::make_shared<FGRandom>(5);
  ExtendedMatchGenerator g = SimpleGenerator();
  // The kick-off is followed by a fault feedback that takes the next play's data.
  auto fault = MakePlayTypeData(T::FAULT_FEEDBACK);
  fault->ballCurves.push_back({});
  // The pointer is shared with the generator's own list, so the follow-up set below changes the
  // asset that the expansion will pick. It stays changed for the second expansion in this test.
  auto kickoff = g.midfieldKickoff[0].playType;
  kickoff->followUpPlays = {{fault, 1}};
  kickoff->useNextPlayForFollowUp = true;
  const std::vector<PlayData> plays = {P(EFieldAreas::MIDFIELD, EPlayerType::PLAYER),
                                       P(EFieldAreas::DEFENSE, EPlayerType::OPPONENT)};
  const auto list = g.GenerateExtendedPlayList(random, plays);
  ASSERT_GE(list.size(), 2u);
  EXPECT_EQ(list[1]->GetExtendedPlayType(), T::FAULT_FEEDBACK);
  EXPECT_EQ(list[1]->extendedPlayData.ballControllPlayer, EPlayerType::OPPONENT);
  // The caller's index did not move: play 0's passes come next, with play 0's data.
  EXPECT_EQ(list[2]->GetExtendedPlayType(), T::TEAM_PASS_SIDEWAYS);
  EXPECT_EQ(list[2]->extendedPlayData.ballControllPlayer, EPlayerType::PLAYER);

  // On the last play the chain keeps that play's data.
  const auto single =
      g.GenerateExtendedPlayList(random, {P(EFieldAreas::ATTACK, EPlayerType::OPPONENT)});
  // With one play there is no next index to take, so the same follow-up has to be built from play
  // 0 and its ATTACK area.
  ASSERT_GE(single.size(), 2u);
  EXPECT_EQ(single[1]->extendedPlayData.fieldArea, EFieldAreas::ATTACK);
}

// With no passes available, play 0 still gives its owner-change transition and play 1, being the
// last, gives nothing. That leaves two entries, the kick-off and the interception.
TEST(ExtendedMatchGeneratorTest, AnEmptyListAddsNothingAndTheHalfStillExpands) {
  auto random = std::make_shared<FGRandom>(5);
  ExtendedMatchGenerator g = SimpleGenerator();
  g.teamPassesOptions.clear();
  const auto list =
      g.GenerateExtendedPlayList(random, {P(EFieldAreas::MIDFIELD, EPlayerType::PLAYER),
                                          P(EFieldAreas::MIDFIELD, EPlayerType::OPPONENT)});
  EXPECT_EQ(Types(list), (std::vector<T>{T::MIDFIELD_KICK_OFF, T::BALL_STEAL_INTERCEPTION}));
  EXPECT_EQ(g.GetPassPlay(P(EFieldAreas::MIDFIELD, EPlayerType::PLAYER)), nullptr);
}

// Guards the shipped data rather than the algorithm: an empty list would silently drop its kind of
// play, as the test above shows for passes.
TEST(ExtendedMatchGeneratorTest, TheShippedConfigurationReadsWithNoEmptyListAndACurveOnEveryAsset) {
  std::ifstream in(std::string(ZQ_SOURCE_DIR) +
                   "/content/bundles/gameplay/ExtendedMatchGenerator.json");
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  auto g = ExtendedMatchGenerator::FromJson(text.str(), &error);
  ASSERT_TRUE(g) << error;
  EXPECT_EQ(g->assets.size(), 15u);
  for (const auto* list :
       {&g->midfieldKickoff, &g->goalFeedback, &g->goalKickGoal, &g->advanceFieldArea,
        &g->teamPassesOptions, &g->ballStealOptions, &g->attackBallStealOptions}) {
    EXPECT_FALSE(list->empty());
  }
  for (const auto& [name, asset] : g->assets) {
    EXPECT_FALSE(asset->ballCurves.empty()) << name;
    // A throw-in only after the ball went out by a side line.
    for (const auto& follow : asset->followUpPlays) {
      if (follow.playType->playType == T::TEAM_PASS_THROW_IN) {
        EXPECT_EQ(asset->playType, T::BALL_STEAL_KICK_BALL_OUTSIDE) << name;
      }
    }
  }
  for (const auto* list :
       {&g->midfieldKickoff, &g->goalFeedback, &g->goalKickGoal, &g->advanceFieldArea,
        &g->teamPassesOptions, &g->ballStealOptions, &g->attackBallStealOptions}) {
    // A throw-in may be reached through a follow-up chain alone. Listed here, it could be picked
    // with no ball having gone out.
    for (const auto& w : *list) EXPECT_NE(w.playType->playType, T::TEAM_PASS_THROW_IN);
  }
  // An unknown play type must fail the read, and the message has to name the asset at fault so
  // that it can be found in the configuration.
  EXPECT_FALSE(ExtendedMatchGenerator::FromJson(
      R"({"playTypes": [{"name": "x", "playType": "JUMP"}]})", &error));
  EXPECT_NE(error.find("x"), std::string::npos);
}

}  // namespace
}  // namespace zq
