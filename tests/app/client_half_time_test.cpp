// Half time of an exhibition as a player meets it in zq-client on the embedded server: the
// substitutions panel hosts the line-up editor (the field's cards, the power number, the
// formation and the change view); two cards swapped by a drag, a slot tapped, a unit of the
// squad picked in the half-time popup and confirmed, the stats panel and back, then the second
// half. The changes stay the match's own: the caption follows them, the second half is played
// and accepted by the server, and the stored line-up is the one from before.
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

class ClientHalfTimeTest : public testing::ClientRunFixture {
 protected:
  ClientHalfTimeTest() : ClientRunFixture("zq-client-half-time-") {}
  int Run(std::vector<std::string> script, int64_t frames) {
    ClientOptions options;
    options.fast = true;
    options.frames = frames;
    options.screenshotsDir = ShotsFolder();
    options.scriptSteps = std::move(script);
    options.stepTimeoutSeconds = 60;
    return RunClient(std::move(options));
  }
  // The pictures whose names end with `-<name>.png`, in the order they were taken.
  std::vector<fs::path> Shots(const std::string& name) const {
    std::vector<fs::path> shots;
    if (!fs::is_directory(ShotsFolder())) return shots;
    for (const auto& e : fs::directory_iterator(ShotsFolder())) {
      const std::string file = e.path().filename().string();
      const std::string tail = "-" + name + ".png";
      if (file.size() > tail.size() &&
          file.compare(file.size() - tail.size(), tail.size(), tail) == 0) {
        shots.push_back(e.path());
      }
    }
    std::sort(shots.begin(), shots.end());
    return shots;
  }
  void ExpectPicture(const fs::path& shot, const std::string& golden,
                     engine::testing_render::GoldenTolerance tolerance) {
    ExpectPictureMatchesGolden(shot, "match", golden, tolerance);
  }
  nlohmann::json StoredLineUps() const {
    const nlohmann::json state = StoredState();
    return state.is_object() ? state["playerLineUps"] : nlohmann::json();
  }
};

// The first half's score is the server's draw of this run: its digits may differ by any shade,
// everything else by a shade of 8 at most, but for the few hundred pixels of the digits.
const engine::testing_render::GoldenTolerance kScore{255, 800};

TEST_F(ClientHalfTimeTest, SubstitutionsAreMadeInTheHostedEditorAndKeptForTheSecondHalfOnly) {
  std::vector<std::string> script = {
      "wait LegalAcceptAll", "tap LegalAcceptAll", "tap LegalAccept", "wait ExhibitionButton",
      "wait AnnouncementAction", "tap AnnouncementClose", "wait Generic1ButtonPopup", "tap Button",
      "wait ClaimRewards", "tap ClaimRewards", "wait SetNameInput", "type SetNameInput Coach9",
      "tap SetNameConfirm",
      // The market builds one card a frame before Home reports ready.
      "pause 1", "tap ExhibitionButton", "wait Opponent0", "tap Opponent0", "wait PlayMatchButton",
      "tap PlayMatchButton", "wait Gameplay",
      // Half time: the substitutions panel with the editor.
      "wait SubstitutionsButton", "tap SubstitutionsButton", "wait Slot7", "pause 1",
      // Slot 7's card dragged onto slot 9's (they swap), then slot 7's new unit substituted.
      "drag Slot7 170 0", "pause 1", "tap Slot7", "wait SubstitutionUnit3", "pause 0.5",
      "tap SubstitutionUnit3", "tap SubstitutionOk", "pause 1",
      // The stats panel and back keep the count.
      "tap StatsButton", "wait SubstitutionsButton", "tap SubstitutionsButton", "wait Slot7",
      "pause 1", "tap PlayButton", "wait NextButton", "tap NextButton", "wait Home", "quit"};
  ASSERT_EQ(Run(script, 9000), 0);
  const bool ordered =
      InOrder({"half 1: simulated", "Card of slot 7 dropped on slot 9",
               "Half time: 2 of 3 substitutions left", "half 2: simulated", "ended:"});
  EXPECT_TRUE(ordered);
  // The new player's stored line-up starts with INST0011; the half-time change is not sent.
  const nlohmann::json lineUps = StoredLineUps();
  ASSERT_TRUE(lineUps.is_object());
  EXPECT_EQ(lineUps["LineUps"][lineUps["ActiveIndex"].get<int>()]["Units"][0], "INST0011");
  // The popup as the slot's tap opened it (the editor also readies it, hidden, at each set-up),
  // and the panel as it came back from the stats panel.
  const std::vector<fs::path> popups = Shots("HalfTimeSubstitution_Panel-open");
  ASSERT_EQ(popups.size(), 3u) << "readied, opened by the tap, readied again";
  ExpectPicture(popups[1], "client_half_time_substitution.png", {});
  const std::vector<fs::path> panels = Shots("HalfTimeLineUp_Panel-open");
  ASSERT_EQ(panels.size(), 2u);
  ExpectPicture(panels[1], "client_half_time_panel.png", kScore);
  if (HasFailure()) {
    for (const std::string& line : lines_) ADD_FAILURE() << line;
  }
}

}  // namespace
}  // namespace zq
