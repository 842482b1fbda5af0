// Home as a new player reaches it in zq-client, driven by a scripted session with pictures:
// each tab by a tap and by a swipe, the banner and the forced announcement; an exhibition from
// the opponents through matchmaking, both halves of the match and back to Home. Each state's
// picture matches its golden one.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/client_app.h"
#include "backend/user/ds_net_user_data.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/device/application.h"
#include "server/match/match_functions.h"
#include "tests/app/client_run_fixture.h"

namespace zq {
namespace {

namespace fs = std::filesystem;

class ClientHomeTest : public testing::ClientRunFixture {
 protected:
  ClientHomeTest() : ClientRunFixture("zq-client-home-") {}
  int Run(std::vector<std::string> script, int64_t frames = 4000, double stepTimeout = 20) {
    ClientOptions options;
    options.fast = true;
    options.frames = frames;
    options.screenshotsDir = ShotsFolder();
    options.scriptSteps = std::move(script);
    options.stepTimeoutSeconds = stepTimeout;
    return RunClient(std::move(options));
  }
  // The last picture whose name ends with `-<name>.png`.
  std::optional<fs::path> Shot(const std::string& name) const {
    return ClientRunFixture::Shot(name, true);
  }
  void ExpectShotMatches(const std::string& name, const std::string& golden) {
    ExpectShotMatchesGolden("screens/home", name, golden, true);
  }

  // Replaces the stored state of the (one) player (between runs).
  bool WriteStoredState(const nlohmann::json& state) const {
    sqlite3* db = nullptr;
    bool written = false;
    if (sqlite3_open((root_ / "data" / "local_backend.sqlite").string().c_str(), &db) ==
        SQLITE_OK) {
      sqlite3_stmt* statement = nullptr;
      const std::string text = state.dump();
      if (sqlite3_prepare_v2(db, "UPDATE player_data SET value = ? WHERE key = 'state'", -1,
                             &statement, nullptr) == SQLITE_OK &&
          sqlite3_bind_text(statement, 1, text.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK) {
        written = sqlite3_step(statement) == SQLITE_DONE && sqlite3_changes(db) == 1;
      }
      sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return written;
  }
};

const std::vector<std::string> kToHome = {"wait LegalAcceptAll", "tap LegalAcceptAll",
                                          "tap LegalAccept", "wait ExhibitionButton"};

TEST_F(ClientHomeTest, ANewPlayerMovesThroughTheTabsBySwipesAndTapsAndSeesTheNews) {
  std::vector<std::string> script = kToHome;
  for (const char* step :
       {// The forced announcement and the pending-reward notice of a new player.
        "wait AnnouncementAction", "tap AnnouncementClose", "wait Generic1ButtonPopup",
        "tap Button",
        // Each tab by a tap, then back home by swipes.
        "tap TabSquad", "wait Squad_Screen", "tap TabLineUp", "wait LineUp_Screen", "tap TabShop",
        "wait Shop_Screen", "tap TabMarket", "wait Gacha_Screen", "drag -400 0",
        "wait ExhibitionButton", "drag -400 0", "wait Squad_Screen", "drag 400 0",
        "wait ExhibitionButton",
        // The banner's action.
        "tap Banner0", "quit"}) {
    script.push_back(step);
  }
  ASSERT_EQ(Run(script), 0);
  // The shop's store set-up may end after the forced announcement shows: Home is ready once
  // every screen, the shop included, has set up.
  const bool ordered = InOrder({"Home reached", "Announcement ann_1 shown", "Store pack popup"}) &&
                       InOrder({"Home reached", "Shop set up", "Home ready"});
  EXPECT_TRUE(ordered);
  if (!ordered) {
    for (const std::string& line : lines_) ADD_FAILURE() << line;
  }
}

TEST_F(ClientHomeTest, AnExhibitionIsPlayedFromTheOpponentsThroughBothHalvesBackToHome) {
  std::vector<std::string> script = kToHome;
  for (const char* step :
       {"wait AnnouncementAction", "tap AnnouncementClose", "wait Generic1ButtonPopup",
        "tap Button",
        // The market builds one card a frame before Home reports ready.
        "pause 1", "tap ExhibitionButton", "wait Opponent0", "tap Opponent0",
        "wait PlayMatchButton",
        // Back shows the same opponents again, without asking the server.
        "tap MatchMakingBack", "wait Opponent0", "tap Opponent1", "wait PlayMatchButton",
        "tap PlayMatchButton", "wait Gameplay",
        // Half time: the stats panel, the substitutions panel, a unit of the line-up for one of
        // the bench, then the second half.
        "wait SubstitutionsButton", "tap SubstitutionsButton", "wait Slot7", "pause 1", "tap Slot7",
        "wait SubstitutionUnit3", "tap SubstitutionUnit3", "tap SubstitutionOk", "wait PlayButton",
        "tap PlayButton", "wait NextButton", "tap NextButton", "wait Home",
        // Home opens the rewards panel: next is there once the experience bar has filled.
        "wait RewardsNextButton", "pause 4", "tap RewardsNextButton", "pause 3", "wait Main_Screen",
        "quit"}) {
    script.push_back(step);
  }
  // A half plays for about half a minute at the normal speed.
  ASSERT_EQ(Run(script, 8000, 60), 0);
  // The half-time change (the line-up's first unit, INST0011, taken out) stayed the match's own:
  // the stored line-ups are the ones from before, and the match was counted once on the title's
  // 50 of a new player.
  const nlohmann::json state = StoredState();
  ASSERT_TRUE(state.is_object());
  const nlohmann::json lineUps = state["playerLineUps"];
  EXPECT_EQ(lineUps["LineUps"][lineUps["ActiveIndex"].get<int>()]["Units"][0], "INST0011");
  EXPECT_EQ(state["matchStatistics"]["total"], 51);
  // The exhibition's credits by result were paid once, on the 15730 a new player holds by then.
  int result = -1;
  for (const std::string& line : lines_) {
    const size_t at = line.find(", result ");
    if (line.find("ended:") != std::string::npos && at != std::string::npos) {
      result = std::stoi(line.substr(at + 9));
    }
  }
  ASSERT_GE(result, 0);
  ASSERT_LE(result, 2);
  for (const nlohmann::json& currency : state["currencies"]) {
    if (currency["Id"] == "CR") {
      EXPECT_EQ(currency["Value"], 15730 + MatchFunctions::kExhibitionCreditsByResult[result]);
    }
  }
  // Both halves simulated from the server's seed, the second after the first was shown with
  // the substitute on the field and the opponent kicking off, the end accepted by the server
  // (it checks the halves against the line-up the match started with) and its answer shown at
  // Home.
  // Home may finish its set-up (the line-up editor readies its substitution popup a frame
  // later) after the rewards panel has opened under the loading screen.
  const bool ordered = InOrder({"Home ready", "Loading scene Gameplay", "half 1: simulated",
                                "Half time: ", "half 2: simulated", "ended:", "Home ready",
                                "Match rewards panel closed"}) &&
                       InOrder({"ended:", "Match rewards panel:", "Match rewards panel closed"});
  EXPECT_TRUE(ordered);
  if (!ordered) {
    for (const std::string& line : lines_) ADD_FAILURE() << line;
  }
  // Whoever kicked off the first half, the opponent kicks off the second.
  EXPECT_TRUE(std::any_of(lines_.begin(), lines_.end(), [](const std::string& line) {
    return line.find("half 2: simulated") != std::string::npos &&
           line.find("kick-off opponent") != std::string::npos;
  }));
  // The panels were pictured on the way.
  EXPECT_TRUE(Shot("OpponentSelectionPanelContent-open").has_value());
  EXPECT_TRUE(Shot("MatchMakingPanel-open").has_value());
  EXPECT_TRUE(Shot("HalfTimeAreaStats_Panel-open").has_value());
  EXPECT_TRUE(Shot("HalfTimeLineUp_Panel-open").has_value());
  EXPECT_TRUE(Shot("MatchResultPanelWin-open") || Shot("MatchResultPanelDraw-open") ||
              Shot("MatchResultPanelLose-open"));
  EXPECT_TRUE(Shot("MatchRewardsPanel-open").has_value());
  EXPECT_TRUE(Shot("MatchRewardsPanel-close").has_value());
}

// A match that takes the player over a level: the experience bar fills to the end, the
// list-rewards popup lists the new level's reward (level 13 unlocks a fourth line-up) and the
// server stores the new level once.
TEST_F(ClientHomeTest, AnExhibitionThatRaisesTheLevelListsTheLevelsRewards) {
  ASSERT_EQ(Run(NewPlayerThen({"quit"})), 0);
  // One point of experience short of level 13.
  nlohmann::json state = StoredState();
  ASSERT_TRUE(state.is_object());
  ASSERT_EQ(state["userProgression"]["level"], 12);
  state["userProgression"]["currentXP"] = state["userProgression"]["maxXP"].get<int>() - 1;
  ASSERT_TRUE(WriteStoredState(state));
  std::vector<std::string> script = {"wait ExhibitionButton", "pause 1"};
  for (const char* step : {"tap ExhibitionButton",
                           "wait Opponent0",
                           "tap Opponent0",
                           "wait PlayMatchButton",
                           "tap PlayMatchButton",
                           "wait Gameplay",
                           "wait SubstitutionsButton",
                           "tap SubstitutionsButton",
                           "wait Slot7",
                           "pause 1",
                           "tap Slot7",
                           "wait SubstitutionUnit3",
                           "tap SubstitutionUnit3",
                           "tap SubstitutionOk",
                           "wait PlayButton",
                           "tap PlayButton",
                           "wait NextButton",
                           "tap NextButton",
                           "wait Home",
                           "wait ListRewardsPopup",
                           "pause 1",
                           "tap ClaimRewards",
                           "pause 2",
                           "wait RewardsNextButton",
                           "pause 2",
                           "tap RewardsNextButton",
                           "pause 3",
                           "wait Main_Screen",
                           "quit"}) {
    script.push_back(step);
  }
  ASSERT_EQ(Run(script, 8000, 60), 0);
  EXPECT_TRUE(Shot("ListRewardsPopup-open").has_value());
  const nlohmann::json after = StoredState();
  EXPECT_EQ(after["userProgression"]["level"], 13);
  EXPECT_EQ(after["matchStatistics"]["total"], 51);
}

TEST_F(ClientHomeTest, TheBackKeyClosesThePopupsAndThenAsksWhetherToLeaveTheGame) {
  ASSERT_EQ(Run(NewPlayerThen({"back", "wait Generic2ButtonsPopup", "pause 1", "quit"})), 0);
  ExpectShotMatches("exit", "leave_game_popup.png");
}

// Home's states with the name the player chose, so their pictures are the same on every run: the
// main screen, the opponents of an exhibition and the matchmaking panel of one of them.
TEST_F(ClientHomeTest, HomeAndTheWayIntoAnExhibitionLookAsTheirPictures) {
  ASSERT_EQ(Run({"wait LegalAcceptAll",
                 "tap LegalAcceptAll",
                 "tap LegalAccept",
                 "wait ExhibitionButton",
                 "wait AnnouncementAction",
                 "tap AnnouncementClose",
                 "wait Generic1ButtonPopup",
                 "tap Button",
                 "wait ClaimRewards",
                 "tap ClaimRewards",
                 "wait SetNameInput",
                 "type SetNameInput Coach9",
                 "tap SetNameConfirm",
                 "pause 2",
                 "tap TabSquad",
                 "wait Squad_Screen",
                 "pause 1",
                 "tap TabHome",
                 "wait Main_Screen",
                 "pause 2",
                 "tap ExhibitionButton",
                 "wait Opponent0",
                 "pause 1",
                 "tap Opponent0",
                 "wait PlayMatchButton",
                 "pause 1",
                 "tap MatchMakingBack",
                 "wait Opponent0",
                 "pause 1",
                 "quit"}),
            0);
  ExpectShotMatches("Main_Screen-open", "home_main_screen.png");
  ExpectShotMatches("OpponentSelectionPanelContent-open", "home_opponent_selection.png");
  ExpectShotMatches("MatchMakingPanel-open", "home_match_making.png");
}

// A match the player left while it was played: the next start's Home stops on the resume popup
// (nothing else of the start chain runs past it), and its button plays the same match, with the
// same seed, in the Gameplay scene.
TEST_F(ClientHomeTest, AMatchLeftUnfinishedIsResumedFromHomeWithItsSeed) {
  ASSERT_EQ(Run(NewPlayerThen({"tap ExhibitionButton", "wait Opponent0", "tap Opponent0",
                               "wait PlayMatchButton", "tap PlayMatchButton", "wait Gameplay",
                               "pause 1", "quit"})),
            0);
  auto seedLine = [this]() -> std::string {
    for (const std::string& line : lines_) {
      const size_t at = line.find("half 1: simulated from seed");
      if (at != std::string::npos) return line.substr(line.find("Match "));
    }
    return "";
  };
  const std::string first = seedLine();
  ASSERT_FALSE(first.empty());
  const nlohmann::json left = StoredState();
  ASSERT_TRUE(left.is_object());
  ASSERT_EQ(left["matchInfo"]["matchStatus"], 2) << "the match stays started on the server";

  fs::remove_all(ShotsFolder());
  ASSERT_EQ(Run({"wait Home", "wait Generic1ButtonPopup", "pause 1", "tap Button", "wait Gameplay",
                 "pause 1", "quit"}),
            0);
  ExpectShotMatches("Generic1ButtonPopup-open", "home_resume_match_popup.png");
  EXPECT_TRUE(InOrder({"Home reached", "Loading scene Gameplay", "half 1: simulated"}));
  EXPECT_EQ(seedLine().substr(0, seedLine().find(" after")), first.substr(0, first.find(" after")));
}

// A tour's encounter played from Home: its matchmaking panel shows how far the tour has come.
TEST_F(ClientHomeTest, ATourMatchShowsTheTourProgressBeforePlay) {
  ASSERT_EQ(Run(NewPlayerThen({"tap CompetitionButton", "wait CompetitionPanel", "pause 1",
                               "tap ToursButton", "wait TourButton_tour_world", "pause 1",
                               "tap TourButton_tour_world", "pause 1", "tap TourPlay_tour_world_1",
                               "wait Opponent0", "pause 1", "tap Opponent0", "wait PlayMatchButton",
                               "pause 1", "quit"})),
            0);
  ExpectShotMatches("exit", "home_tour_match_making.png");
  EXPECT_TRUE(InOrder({"Tour stage to play: "}));
}

// A league match from Home: the opponents show the player's league figures and each opponent's
// difficulty, and the re-roll redraws them for its price, debited once on the server.
TEST_F(ClientHomeTest, ALeaguesOpponentsShowTheLeagueAndAReRollRedrawsThemForItsPrice) {
  // The leagues panel opens with the finished league's notice and the line-up with its own:
  // each is closed before the panel under it is used.
  const std::vector<std::string> toOpponents = {"tap CompetitionButton",
                                                "wait CompetitionPanel",
                                                "pause 1",
                                                "tap LeaguesButton",
                                                "wait LeaguePanel",
                                                "wait Generic1ButtonPopup",
                                                "pause 1",
                                                "tap Button",
                                                "pause 1",
                                                "tap LeaguesTabCurrent",
                                                "pause 1",
                                                "tap LeagueContinue_league_s3_gold",
                                                "wait LeagueLineUp_Panel",
                                                "pause 2",
                                                "tap Button",
                                                "pause 1",
                                                "tap LeagueLineUpContinue",
                                                "wait Opponent0",
                                                "pause 1"};
  std::vector<std::string> script = NewPlayerThen({});
  script.insert(script.end(), toOpponents.begin(), toOpponents.end());
  script.push_back("quit");
  ASSERT_EQ(Run(script, 6000), 0);
  ExpectShotMatches("exit", "home_league_opponents.png");
  auto gold = [](const nlohmann::json& state) {
    for (const auto& league : state["leagues"]["leagues"]) {
      if (league["LeagueConfiguration"]["id"] == "league_s3_gold") return league["LeagueState"];
    }
    return nlohmann::json();
  };
  auto gems = [](const nlohmann::json& state) {
    for (const auto& currency : state["currencies"]) {
      if (currency["Id"] == "HC") return currency["Value"].get<int>();
    }
    return -1;
  };
  const nlohmann::json before = StoredState();
  ASSERT_TRUE(before.is_object());
  const int gemsBefore = gems(before);
  const int price = gold(before)["reRollState"]["reRollPrice"]["Amount"].get<int>();
  const int counter = gold(before)["reRollState"]["reRollCounter"].get<int>();
  ASSERT_GT(price, 0);

  script = {"wait ExhibitionButton", "pause 1"};
  script.insert(script.end(), toOpponents.begin(), toOpponents.end());
  for (const char* step : {"tap ReRollButton", "pause 1", "wait Opponent0", "pause 1", "quit"}) {
    script.push_back(step);
  }
  ASSERT_EQ(Run(script, 6000), 0);
  ExpectShotMatches("exit", "home_league_opponents_rerolled.png");
  const nlohmann::json after = StoredState();
  EXPECT_EQ(gems(after), gemsBefore - price);
  EXPECT_EQ(gold(after)["reRollState"]["reRollCounter"].get<int>(), counter + 1);
  // The opponents come with the league's state: the client knows which league they are of.
  for (const std::string& line : lines_) {
    EXPECT_EQ(line.find("which is not known"), std::string::npos) << line;
  }

  // Back from the league's opponents is the league's line-up again, without its notice. The
  // earlier runs' pictures go, so that this run's last one is its own.
  fs::remove_all(ShotsFolder());
  script = {"wait ExhibitionButton", "pause 1"};
  script.insert(script.end(), toOpponents.begin(), toOpponents.end());
  for (const char* step : {"tap OpponentBack", "wait LeagueLineUpContinue", "pause 1", "quit"}) {
    script.push_back(step);
  }
  ASSERT_EQ(Run(script, 6000), 0);
  EXPECT_TRUE(InOrder(
      {"League line-up of league_s3_gold shown", "League line-up of league_s3_gold shown"}));
  for (const std::string& line : lines_) {
    EXPECT_EQ(line.find("Leagues panel asked"), std::string::npos) << line;
  }
  ExpectShotMatches("exit", "home_league_opponents_back.png");
}

}  // namespace
}  // namespace zq
