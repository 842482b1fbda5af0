// The league block's fans bar: its levels by the match's league data, and the run through them on
// the frames given, with a kill that never completes.
#include "economy/match/league_progress_bar.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zq {
namespace {

// Builds match results, turns them into bar levels with BuildLeagueProgressBar and plays those
// through a ProgressBarRun with a fixed time step, so no real clock is involved. Data has to be
// set on the run before it starts; from then on the value moves only when Advance is called. The
// tests compare the levels, the texts on the way, the final fill and the number of completion
// calls.
Server::LeagueMilestone Milestone(int32_t fans, bool withRewards = true) {
  Server::LeagueMilestone milestone;
  milestone.accumulatedFansNeeded = fans;
  if (withRewards)
    milestone.rewards.push_back({Server::ERewardType::CURRENCY, R"({"Id":"CR","Amount":1})"});
  return milestone;
}

// Half of the gain goes into the previous league data and the whole of it into FansGain: 40 to 70
// gives 15 and 30. The target becomes a completed milestone only on request.
LeagueMatchRewardViewData Match(int32_t before, int32_t after, int32_t target, bool completed) {
  LeagueMatchRewardViewData data;
  data.IsVisible = true;
  data.PreviousLeagueData = {before, (after - before) / 2, target};
  data.LeagueState.fans = after;
  data.FansGain = static_cast<float>(after - before);
  if (completed) data.MilestoneCompleted = Milestone(target);
  return data;
}

// Runs the bar at 60 frames a second until it stops, noting each level's max text and its end.
std::vector<std::string> Play(ProgressBarRun& run, int* completions) {
  std::vector<std::string> seen;
  run.Start([completions] { ++*completions; });
  size_t level = run.LevelIndex();
  seen.push_back(run.MaxText());
  // 600 frames are ten seconds of play, a limit that ends the loop even if the run never stops.
  for (int frame = 0; frame < 600 && run.Running(); ++frame) {
    run.Advance(1 / 60.f);
    if (run.LevelIndex() != level) {
      level = run.LevelIndex();
      // Noted only while running, so an index that moves at the finish adds no text.
      if (run.Running()) seen.push_back(run.MaxText());
    }
  }
  return seen;
}

TEST(LeagueProgressBarTest, TheLevelsFollowTheMilestoneTheMatchCompletedAndTheNextOne) {
  struct Case {
    const char* name;
    LeagueMatchRewardViewData data;
    std::optional<Server::LeagueMilestone> next;
    std::vector<std::vector<float>> levels;  // initial, end, max
    std::vector<std::string> maxTexts;
    std::string endValue;
    float endFill;
  };
  // In the first case 80 to 130 passes the target of 100, so it splits into 80 to 100 of 100 and
  // 100 to 130 of 250, ending at a fill of 0.52. The last case has a maximum of 0, where a plain
  // division would be 0 / 0; a full bar is expected.
  const std::vector<Case> cases = {
      {"80 to 130 over 100 then 250",
       Match(80, 130, 100, true),
       Milestone(250),
       {{80, 100, 100}, {100, 130, 250}},
       {"100", "250"},
       "130",
       130.f / 250.f},
      {"40 to 70 of 100",
       Match(40, 70, 100, false),
       Milestone(100),
       {{40, 70, 100}},
       {"100"},
       "70",
       0.7f},
      {"after the last milestone",
       Match(2100, 2160, 2000, false),
       std::nullopt,
       {{2100, 2160, 2160}},
       {"common_max_level_small"},
       "2160",
       0.f},
      {"a next milestone of 0 fans shows full",
       Match(0, 0, 0, false),
       Milestone(0),
       {{0, 0, 0}},
       {"0"},
       "0",
       1.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgressBarData bar = BuildLeagueProgressBar(c.data, c.next, 2.f);
    ASSERT_EQ(bar.Levels.size(), c.levels.size());
    for (size_t i = 0; i < c.levels.size(); ++i) {
      EXPECT_EQ(bar.Levels[i].InitialValue, c.levels[i][0]);
      EXPECT_EQ(bar.Levels[i].EndValue, c.levels[i][1]);
      EXPECT_EQ(bar.Levels[i].MaxValue, c.levels[i][2]);
    }
    EXPECT_EQ(bar.Levels.back().ToAnimateBarFill, c.next.has_value());
    ProgressBarRun run;
    run.SetData(bar);
    // Read before Play starts the run: setting the data alone already shows the first level's
    // initial value.
    EXPECT_EQ(run.ValueText(), std::to_string(static_cast<int>(c.levels[0][0])));
    int completions = 0;
    EXPECT_EQ(Play(run, &completions), c.maxTexts);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(run.ValueText(), c.endValue);
    EXPECT_NEAR(run.Fill(), c.endFill, 1e-4);
  }
}

TEST(LeagueProgressBarTest, NoFansHideTheGainAndAKillNeverCompletes) {
  const ProgressBarData none =
      BuildLeagueProgressBar(Match(40, 40, 100, false), Milestone(100), 2.f);
  EXPECT_FALSE(none.IsGainsValueVisible);
  const ProgressBarData some =
      BuildLeagueProgressBar(Match(40, 70, 100, false), Milestone(100), 2.f);
  EXPECT_TRUE(some.IsGainsValueVisible);
  // The base gain is the half that Match stores, (70 - 40) / 2, not the 30 fans between the two
  // totals.
  EXPECT_EQ(some.BaseGainsText, "+ 15");

  ProgressBarRun run;
  run.SetData(BuildLeagueProgressBar(Match(80, 130, 100, true), Milestone(250), 2.f));
  int completions = 0;
  run.Start([&] { ++completions; });
  run.Advance(1.f);
  // One second into a duration of 2 gives 90, halfway from 80 to 100, and not 105, halfway from 80
  // to 130.
  EXPECT_EQ(run.ValueText(), "90");
  run.Kill();
  // Five more seconds of frames after the kill must leave the value, the level and the completion
  // count untouched.
  for (int i = 0; i < 300; ++i) run.Advance(1 / 60.f);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(run.ValueText(), "90");
  EXPECT_EQ(run.LevelIndex(), 0u);
}

}  // namespace
}  // namespace zq
