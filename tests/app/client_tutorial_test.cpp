// The tutorial as a new player meets it in zq-client, driven by taps in a scripted session with
// pictures: every chapter (the name, the first exhibition through both halves and its rewards,
// the first box opened, picked and collected, the market) played to Home with the input free, the
// server's pending list empty and the player initialised; a second run starts no chapter; a run
// ended mid-chapter plays it again at the next start. The dialog's picture at each chapter's first
// text matches its golden one.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/client_app.h"
#include "platform/engine/render/picture.h"
#include "tests/app/client_run_fixture.h"
#include "tests/platform/engine/render/golden_picture.h"

namespace zq {
namespace {

namespace fs = std::filesystem;

class ClientTutorialTest : public testing::ClientRunFixture {
 protected:
  ClientTutorialTest() : ClientRunFixture("zq-client-tutorial-") {}
  int Run(std::vector<std::string> script, int64_t frames = 20000) {
    fs::remove_all(ShotsFolder());
    ClientOptions options;
    options.fast = true;
    options.frames = frames;
    options.screenshotsDir = ShotsFolder();
    options.scriptSteps = std::move(script);
    options.stepTimeoutSeconds = 60;
    // New players start on the tutorial, as the client's own command line has it.
    options.tutorial = true;
    return RunClient(std::move(options));
  }
  int Count(const std::string& text) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const std::string& l) {
      return l.find(text) != std::string::npos;
    }));
  }
  // The dialog's pictures, in the order they were taken.
  std::vector<fs::path> DialogShots() const {
    std::vector<fs::path> shots;
    if (!fs::is_directory(root_ / "shots")) return shots;
    for (const auto& e : fs::directory_iterator(root_ / "shots")) {
      const std::string file = e.path().filename().string();
      if (file.find("-TutorialDialog-open.png") != std::string::npos) shots.push_back(e.path());
    }
    std::sort(shots.begin(), shots.end());
    return shots;
  }
  void ExpectMatches(const fs::path& shot, const std::string& golden,
                     engine::testing_render::GoldenTolerance tolerance = {}) {
    ExpectPictureMatchesGolden(shot, "tutorial", golden, tolerance);
  }
};

// One text of the dialog: wait for its arrow (the tap is taken from then on), let the picture be
// taken, tap on.
void Continue(std::vector<std::string>& script) {
  for (const char* step : {"wait TutorialArrow", "pause 0.5", "tap TutorialContinue"}) {
    script.emplace_back(step);
  }
}

std::vector<std::string> ToHome() {
  return {"wait LegalAcceptAll", "tap LegalAcceptAll", "tap LegalAccept", "wait Home"};
}

// From a fresh start through the name and the first match to its rewards closed at Home.
std::vector<std::string> ToTheFirstBox() {
  std::vector<std::string> s = ToHome();
  // The name: two texts, then the new player's popups and the name itself.
  Continue(s);
  Continue(s);
  for (const char* step :
       {"wait AnnouncementAction", "tap AnnouncementClose", "wait Generic1ButtonPopup",
        "tap Button", "wait ClaimRewards", "tap ClaimRewards", "wait SetNameInput",
        "type SetNameInput Coach9", "tap SetNameConfirm"}) {
    s.emplace_back(step);
  }
  Continue(s);
  // The first match: it starts, pauses after its first plays, resumes; at half time the
  // substitutions panel opens, two cards are swapped by a drag (only they may move), and its
  // play button goes on; its end; then the result and the rewards at Home.
  Continue(s);
  s.emplace_back("wait Gameplay");
  Continue(s);
  s.emplace_back("wait SubstitutionsButton");
  Continue(s);
  // The dialog's exit plays out before the wait for the button begins.
  s.emplace_back("pause 1");
  s.emplace_back("tap SubstitutionsButton");
  s.emplace_back("wait Slot7");
  Continue(s);
  s.emplace_back("drag Slot7 170 0");
  Continue(s);
  s.emplace_back("tap PlayButton");
  Continue(s);
  for (const char* step : {"wait NextButton", "tap NextButton", "wait Home",
                           "wait RewardsNextButton", "pause 4", "tap RewardsNextButton"}) {
    s.emplace_back(step);
  }
  return s;
}

// The first box chapter from its start: its text, then the box opens and pops in.
void OpenTheBox(std::vector<std::string>& s) {
  Continue(s);
  s.emplace_back("wait BoxedGachaContinue");
}

std::vector<std::string> WholeTutorial() {
  std::vector<std::string> s = ToTheFirstBox();
  // The first box: its text, the box opens; the shuffle started and skipped by taps, then the
  // picks explained; the box's card picked and its panel explained, the free extra pick taken,
  // and the box collected.
  OpenTheBox(s);
  for (const char* step : {"tap BoxedGachaContinue", "pause 1.8", "tap BoxedGachaContinue"}) {
    s.emplace_back(step);
  }
  Continue(s);
  for (const char* step : {"tap BoxedGachaCard0", "wait PostRollContinue"}) s.emplace_back(step);
  Continue(s);
  for (const char* step :
       {"pause 1", "tap PostRollContinue", "pause 1.5", "wait BoxedGachaFreePick",
        "tap BoxedGachaFreePick", "pause 4", "tap BoxedGachaCard1", "wait PostRollContinue",
        "pause 1", "tap PostRollContinue", "pause 1.5", "wait BoxedGachaBack",
        "tap BoxedGachaBack"}) {
    s.emplace_back(step);
  }
  // The market: its tab by a tap, then back Home.
  Continue(s);
  s.emplace_back("tap TabMarket");
  Continue(s);
  Continue(s);
  s.emplace_back("wait Main_Screen");
  s.emplace_back("pause 1");
  return s;
}

TEST_F(ClientTutorialTest, ANewPlayerPlaysEveryChapterByTapsAndTheServerHoldsNoneAfter) {
  std::vector<std::string> script = WholeTutorial();
  // With every chapter done Home takes taps as usual: the squad tab opens.
  for (const char* step : {"tap TabSquad", "wait Squad_Screen", "quit"}) script.emplace_back(step);
  ASSERT_EQ(Run(script), 0);
  for (const char* chapter : {"tut_naming", "tut_first_match", "tut_box_gacha", "tut_market"}) {
    EXPECT_EQ(Count("Tutorial: chapter " + std::string(chapter) + " starts"), 1) << chapter;
    EXPECT_EQ(Count("Tutorial: chapter " + std::string(chapter) + " completed"), 1) << chapter;
  }
  const nlohmann::json state = StoredState();
  ASSERT_TRUE(state.is_object());
  EXPECT_TRUE(state["pendingTutorials"]["tutorials"].empty()) << state["pendingTutorials"];
  EXPECT_TRUE(state["playerInitialized"]["isInitialized"].get<bool>());
  // The first box is over and nothing is left to resume: its two cards (the one it awarded,
  // 1042, and the free pick) joined the squad once, each under an id of its own.
  EXPECT_FALSE(state["playerInitialized"]["shouldPlayFirstMatch"].get<bool>());
  EXPECT_FALSE(state["playerInitialized"]["shouldPickFirstBoxGacha"].get<bool>());
  EXPECT_EQ(state["resumeRewardInfo"]["type"].get<int>(), 0) << state["resumeRewardInfo"];
  std::vector<std::string> granted;
  std::vector<std::string> ids;
  for (const auto& unit : state["inventory"]["units"]) {
    const std::string id = unit.value("itemInstanceId", "");
    ids.push_back(id);
    if (id.rfind("INST", 0) != 0) granted.push_back(unit.value("itemId", ""));
  }
  ASSERT_EQ(granted.size(), 2u);
  EXPECT_EQ(granted[0], "1042");
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());

  // The half-time swap went through the line-up field and stayed the match's own.
  EXPECT_TRUE(
      InOrder({"Tutorial: chapter tut_first_match starts", "Card of slot 7 dropped on slot 9",
               "half 2: simulated", "Tutorial: chapter tut_first_match completed"}));
  EXPECT_EQ(Count("has no bus declaring its signal"), 0);
  EXPECT_EQ(Count("found no object tagged"), 0);
  EXPECT_EQ(Count("found no button tagged"), 0);
  EXPECT_EQ(Count("has no enable-state component"), 0);

  // The dialog at each chapter's first text: the welcome (1st), the match's start (4th), the
  // box (10th) and the market (13th of the fifteen texts); the swap's text over the
  // substitutions panel (7th) and the first card's over its unit panel (12th).
  std::vector<fs::path> shots = DialogShots();
  ASSERT_EQ(shots.size(), 15u);
  ExpectMatches(shots[0], "tutorial_naming_first_text.png");
  ExpectMatches(shots[3], "tutorial_first_match_first_text.png");
  // (The first half's score behind it is the server's draw of the run: its digits may move.)
  ExpectMatches(shots[6], "tutorial_half_time_swap_text.png", {255, 800});
  ExpectMatches(shots[9], "tutorial_box_gacha_first_text.png");
  ExpectMatches(shots[11], "tutorial_box_new_card_text.png");
  ExpectMatches(shots[12], "tutorial_market_first_text.png");

  // A second run starts no chapter.
  // (The consent platform keeps the legal answers: no legal panel this time.)
  ASSERT_EQ(Run({"wait Home", "pause 2", "quit"}), 0);
  EXPECT_EQ(Count("Tutorial: chapter"), 0);
  EXPECT_TRUE(DialogShots().empty());
}

TEST_F(ClientTutorialTest, ARunEndedMidChapterPlaysItAgainAtTheNextStart) {
  std::vector<std::string> first = ToHome();
  Continue(first);
  first.emplace_back("quit");
  ASSERT_EQ(Run(first), 0);
  EXPECT_EQ(Count("Tutorial: chapter tut_naming starts"), 1);
  EXPECT_EQ(Count("Tutorial: chapter tut_naming completed"), 0);

  ASSERT_EQ(Run({"wait Home", "wait TutorialArrow", "quit"}), 0);
  EXPECT_EQ(Count("Tutorial: chapter tut_naming starts"), 1);
  const nlohmann::json state = StoredState();
  ASSERT_TRUE(state.is_object());
  EXPECT_EQ(state["pendingTutorials"]["tutorials"].size(), 4u);
}

// A run ended with the box open: the box stays on the server, and the next start plays its
// chapter again from its text, the box opened once (by the chapter, not as well as a reward
// to resume).
TEST_F(ClientTutorialTest, ARunEndedWithTheFirstBoxOpenPlaysItsChapterAgain) {
  std::vector<std::string> first = ToTheFirstBox();
  OpenTheBox(first);
  first.emplace_back("quit");
  ASSERT_EQ(Run(first), 0);
  EXPECT_EQ(Count("Tutorial: chapter tut_box_gacha starts"), 1);
  EXPECT_EQ(Count("Tutorial: chapter tut_box_gacha completed"), 0);
  nlohmann::json state = StoredState();
  ASSERT_TRUE(state.is_object());
  EXPECT_EQ(state["resumeRewardInfo"]["type"].get<int>(), 1) << state["resumeRewardInfo"];
  EXPECT_EQ(state["pendingTutorials"]["tutorials"].size(), 2u);

  std::vector<std::string> second = {"wait Home"};
  OpenTheBox(second);
  for (const char* step : {"pause 1", "quit"}) second.emplace_back(step);
  ASSERT_EQ(Run(second), 0);
  EXPECT_EQ(Count("Tutorial: chapter tut_box_gacha starts"), 1);
  int boxes = 0;
  for (const auto& e : fs::directory_iterator(root_ / "shots")) {
    if (e.path().filename().string().find("-BoxedGachaPanel-open.png") != std::string::npos) {
      ++boxes;
    }
  }
  EXPECT_EQ(boxes, 1);
  state = StoredState();
  ASSERT_TRUE(state.is_object());
  EXPECT_EQ(state["resumeRewardInfo"]["type"].get<int>(), 1);
}

}  // namespace
}  // namespace zq
