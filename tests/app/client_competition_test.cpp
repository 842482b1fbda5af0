// The competition panel and the tours as a new player reaches them in zq-client, driven by a
// scripted session with pictures: Home, the competition button, the tours, the world tour opened
// onto its four encounters (the beginner one completed shows restart, the hard one is locked;
// the medium one, new, and the tour carry their badges), above the week strip.
// A second run on the same data folder restarts the completed encounter on the server, plays the
// easy one's next stage to the opponent selection and comes back to the tours with that tour
// open. Each picture matches its golden one.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/client_app.h"
#include "platform/engine/render/picture.h"
#include "tests/app/client_run_fixture.h"
#include "tests/platform/engine/render/golden_picture.h"

namespace zq {
namespace {

namespace fs = std::filesystem;

class ClientCompetitionTest : public testing::ClientRunFixture {
 protected:
  ClientCompetitionTest() : ClientRunFixture("zq-client-competition-") {}
  // Runs the client on `script`; the pictures of the run before are cleared, so that each run's
  // pictures are found and counted on their own.
  int Run(std::vector<std::string> script) {
    fs::remove_all(ShotsFolder());
    ClientOptions options;
    options.fast = true;
    options.frames = 6000;
    options.screenshotsDir = ShotsFolder();
    options.scriptSteps = std::move(script);
    options.stepTimeoutSeconds = 20;
    return RunClient(std::move(options));
  }
  int Count(const std::string& text) const {
    int n = 0;
    for (const std::string& line : lines_) n += line.find(text) != std::string::npos ? 1 : 0;
    return n;
  }
  // How many of this run's pictures are named `-<name>.png`.
  size_t Pictures(const std::string& name) const {
    size_t n = 0;
    if (!fs::is_directory(ShotsFolder())) return 0;
    const std::string tail = "-" + name + ".png";
    for (const auto& e : fs::directory_iterator(ShotsFolder())) {
      const std::string file = e.path().filename().string();
      n += file.size() > tail.size() &&
           file.compare(file.size() - tail.size(), tail.size(), tail) == 0;
    }
    return n;
  }
  // The first (or last) picture of `name` against its golden one. The tours' countdowns follow
  // the wall clock: their digits may move between runs, hence `tolerance`.
  void ExpectMatches(const std::string& name, bool last, const std::string& golden,
                     engine::testing_render::GoldenTolerance tolerance = {}) {
    std::optional<fs::path> shot = Shot(name, last);
    ASSERT_TRUE(shot.has_value()) << "no picture of " << name;
    std::string error;
    std::optional<engine::render::Picture> picture =
        engine::render::Picture::ReadPng(shot->string(), &error);
    ASSERT_TRUE(picture.has_value()) << error;
    engine::testing_render::ExpectMatchesGolden(
        *picture, std::string(ZQ_SOURCE_DIR) + "/tests/fixtures/screens/competition/" + golden,
        tolerance);
  }

  // As ExpectMatches, but for the tours panel's week strip, whose marked day is the day the
  // run happens on: the strip's pixels are left out of the comparison (the golden picture keeps
  // the strip as it was drawn the day it was made).
  void ExpectMatchesBesideWeekStrip(const std::string& name, const std::string& golden,
                                    engine::testing_render::GoldenTolerance tolerance) {
    std::optional<fs::path> shot = Shot(name, false);
    ASSERT_TRUE(shot.has_value()) << "no picture of " << name;
    std::string error;
    std::optional<engine::render::Picture> actual =
        engine::render::Picture::ReadPng(shot->string(), &error);
    ASSERT_TRUE(actual.has_value()) << error;
    engine::testing_render::ExpectMatchesGoldenOutside(
        *actual, std::string(ZQ_SOURCE_DIR) + "/tests/fixtures/screens/competition/" + golden,
        tolerance, {kStripLeft, kStripTop, kStripRight, kStripBottom});
  }

  // The week strip's box on the 1080 x 1920 frame.
  static constexpr int kStripLeft = 30;
  static constexpr int kStripRight = 1050;
  static constexpr int kStripTop = 1538;
  static constexpr int kStripBottom = 1678;
};

const std::vector<std::string> kToTours = {"tap CompetitionButton",
                                           "wait CompetitionPanel",
                                           "pause 1",
                                           "tap ToursButton",
                                           "wait TourButton_tour_world",
                                           "pause 1",
                                           "tap TourButton_tour_world",
                                           "pause 1"};

// The countdown's digits may differ by any shade; everything else by a shade of 8 at most, but
// for the few hundred pixels of the digits that changed.
const engine::testing_render::GoldenTolerance kCountdown{255, 1500};

TEST_F(ClientCompetitionTest, TheToursAreReachedFromHomeAndACompletedEncounterStartsAgain) {
  // A new player's first start: its welcome popups answered and its name chosen.
  std::vector<std::string> script = NewPlayerThen({});
  script.insert(script.end(), kToTours.begin(), kToTours.end());
  script.push_back("quit");
  ASSERT_EQ(Run(script), 0);
  // The title's ended tours in the starting data make the panel ask the server once, and only
  // the tour open now is listed.
  EXPECT_EQ(Count("A tour has ended: asking for the tours on offer"), 1);
  EXPECT_EQ(Count("Tours listed: 1"), 1);
  EXPECT_EQ(Count("Tours listed:"), 1);
  ASSERT_EQ(Pictures("CompetitionPanel-open"), 1u);
  ExpectMatches("CompetitionPanel-open", false, "competition_panel.png");
  ASSERT_EQ(Pictures("ToursPanel-open"), 1u);
  ExpectMatchesBesideWeekStrip("ToursPanel-open", "tours_panel.png", kCountdown);
  ASSERT_EQ(Pictures("exit"), 1u);
  ExpectMatchesBesideWeekStrip("exit", "tour_opened.png", kCountdown);

  script = {"wait ExhibitionButton", "pause 1"};
  script.insert(script.end(), kToTours.begin(), kToTours.end());
  for (const char* step :
       {"tap TourRestart_tour_world_0", "pause 1", "tap TourPlay_tour_world_1",
        "wait OpponentSelectionPanel", "pause 1", "back", "wait ToursPanel", "pause 1", "quit"}) {
    script.push_back(step);
  }
  ASSERT_EQ(Run(script), 0);
  const bool ordered =
      InOrder({"Tour tour_world restarted at difficulty BEGINNER",
               R"(Tour stage to play: {"id":"tour_world","difficulty":1,"stage":4})",
               "Tours panel asked", "Tours listed: 1"});
  EXPECT_TRUE(ordered);
  if (!ordered) {
    for (const std::string& line : lines_) ADD_FAILURE() << line;
  }
  EXPECT_EQ(Count("restarted at difficulty"), 1);
  // Back from the opponent selection: the tours again, the tour just played open, its beginner
  // encounter at its first stage with play instead of restart.
  ASSERT_EQ(Pictures("exit"), 1u);
  ExpectMatchesBesideWeekStrip("exit", "tours_after_restart.png", kCountdown);

  // A third run plays the new medium encounter: its claim completes on the server, and back on
  // the tours neither it nor the tour carries a badge any more, in this run or the next.
  script = {"wait ExhibitionButton", "pause 1"};
  script.insert(script.end(), kToTours.begin(), kToTours.end());
  for (const char* step : {"tap TourPlay_tour_world_2", "wait OpponentSelectionPanel", "pause 1",
                           "back", "wait ToursPanel", "pause 1", "quit"}) {
    script.push_back(step);
  }
  ASSERT_EQ(Run(script), 0);
  EXPECT_EQ(Count(R"(Tour stage to play: {"id":"tour_world","difficulty":2,"stage":0})"), 1);
  ASSERT_EQ(Pictures("exit"), 1u);
  ExpectMatchesBesideWeekStrip("exit", "tours_badges_seen.png", kCountdown);
  script = {"wait ExhibitionButton", "pause 1"};
  script.insert(script.end(), kToTours.begin(), kToTours.end());
  script.push_back("quit");
  ASSERT_EQ(Run(script), 0);
  ASSERT_EQ(Pictures("exit"), 1u);
  ExpectMatchesBesideWeekStrip("exit", "tours_badges_seen.png", kCountdown);
}

// The leagues as a new player reaches them: Home, the competition button, the leagues with the
// notice of the finished league, which selects the finished tab; its rewards collected and listed
// once; the running leagues. A second run on the same data folder enters the silver league: its
// line-up with the first-time explanation, the warning on back (staying), the enrolment into the
// opponent selection, and back to the leagues with the silver league joined.
TEST_F(ClientCompetitionTest, TheLeaguesAreReachedFromHomeAFinishedOneCollectedAndOneJoined) {
  std::vector<std::string> script = NewPlayerThen({});
  const std::vector<std::string> toLeagues = {
      "tap CompetitionButton", "wait CompetitionPanel", "pause 1",
      "tap LeaguesButton",     "wait LeaguePanel",      "pause 1"};
  script.insert(script.end(), toLeagues.begin(), toLeagues.end());
  for (const char* step :
       {"tap Button", "pause 1", "tap LeagueCollect_league_s2_bronze", "wait ListRewardsPopup",
        "pause 1", "tap ClaimRewards", "pause 1", "tap LeaguesTabCurrent", "pause 1",
        "tap LeagueLeaderboard_league_s3_gold", "wait LeagueRewards_LeaderBoardPanel", "pause 1",
        "tap LeagueRewardsTabRanks", "pause 1", "quit"}) {
    script.push_back(step);
  }
  ASSERT_EQ(Run(script), 0);
  EXPECT_EQ(Count("Leagues listed: 3"), 1);
  EXPECT_EQ(Count("League league_s2_bronze collected"), 1);
  // Its rewards listed once.
  // (The first list is the new player's welcome rewards.)
  ASSERT_EQ(Pictures("ListRewardsPopup-open"), 2u);
  ExpectMatches("ListRewardsPopup-open", true, "league_rewards_collected.png");
  // The notice over the panel, the finished tab it selects, the running leagues.
  ASSERT_GE(Pictures("Generic1ButtonPopup-open"), 1u);
  ExpectMatches("Generic1ButtonPopup-open", true, "leagues_finished_notice.png", kCountdown);
  ASSERT_GE(Pictures("Generic1ButtonPopup-close"), 1u);
  ExpectMatches("Generic1ButtonPopup-close", true, "leagues_finished_tab.png");
  // The gold league's leaderboard, the player second, and its rank rewards.
  EXPECT_EQ(Count("League rewards of league_s3_gold: 3 rows, tab 2"), 1);
  ASSERT_EQ(Pictures("LeagueRewards_LeaderBoardPanel-open"), 1u);
  ExpectMatches("LeagueRewards_LeaderBoardPanel-open", false, "league_rewards_leaderboard.png");
  ASSERT_EQ(Pictures("exit"), 1u);
  ExpectMatches("exit", false, "league_rewards_ranks.png");

  // Back from the new league's opponents is its line-up, and the line-up's back the leagues.
  script = {"wait ExhibitionButton", "pause 1"};
  script.insert(script.end(), toLeagues.begin(), toLeagues.end());
  for (const char* step : {"tap LeagueRewards_league_s3_gold",
                           "wait LeagueRewards_LeaderBoardPanel",
                           "pause 1",
                           "tap LeagueRewardsBack",
                           "pause 1",
                           "tap LeagueEnter_league_s3_silver",
                           "wait LeagueLineUp_Panel",
                           "pause 2",
                           "tap Button",
                           "pause 1",
                           "tap LeagueLineUpBack",
                           "wait Generic2ButtonsPopup",
                           "pause 1",
                           "tap Button2",
                           "pause 1",
                           "tap LeagueEnroll",
                           "wait OpponentSelectionPanel",
                           "pause 1",
                           "back",
                           "wait LeagueLineUpBack",
                           "pause 1",
                           "tap LeagueLineUpBack",
                           "wait LeaguePanel",
                           "pause 1",
                           "quit"}) {
    script.push_back(step);
  }
  ASSERT_EQ(Run(script), 0);
  // The collected league is gone: two leagues, no notice.
  EXPECT_EQ(Count("Leagues listed: 2"), 2);
  const bool ordered = InOrder({"League line-up of league_s3_silver shown, enrolled: no",
                                "Enrolling in league league_s3_silver",
                                "Enrolled in league league_s3_silver", "Leagues listed: 2"});
  EXPECT_TRUE(ordered);
  if (!ordered) {
    for (const std::string& line : lines_) ADD_FAILURE() << line;
  }
  EXPECT_EQ(Count("Enrolling in league"), 1);
  ASSERT_EQ(Pictures("LeaguePanel-open"), 2u);
  ExpectMatches("LeaguePanel-open", false, "leagues_current_tab.png", kCountdown);
  ASSERT_EQ(Pictures("LeagueRewards_LeaderBoardPanel-open"), 1u);
  ExpectMatches("LeagueRewards_LeaderBoardPanel-open", false, "league_rewards_milestones.png");
  ASSERT_GE(Pictures("Generic1ButtonPopup-close"), 1u);
  ExpectMatches("Generic1ButtonPopup-close", true, "league_line_up.png");
  ASSERT_EQ(Pictures("Generic2ButtonsPopup-open"), 1u);
  ExpectMatches("Generic2ButtonsPopup-open", false, "league_line_up_warning.png");
  ASSERT_EQ(Pictures("exit"), 1u);
  ExpectMatches("exit", false, "leagues_joined.png", kCountdown);
}

}  // namespace
}  // namespace zq
