// Half time of an exhibition as a player meets it in zq-client on the embedded server: the
// substitutions panel hosts the line-up editor (the field's cards, the power number, the
// formation and the change view); two cards swapped by a drag, a slot tapped, a unit of the
// squad picked in the half-time popup and confirmed, the stats panel and back, then the second
// half. The changes stay the match's own: the caption follows them, the second half is played
// and accepted by the server, and the stored line-up is the one from before.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/client_app.h"
#include "tests/app/client_run_fixture.h"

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
  nlohmann::json StoredLineUps() const {
    sqlite3* db = nullptr;
    std::string text;
    if (sqlite3_open((root_ / "data" / "local_backend.sqlite").string().c_str(), &db) ==
        SQLITE_OK) {
      sqlite3_stmt* statement = nullptr;
      if (sqlite3_prepare_v2(db, "SELECT value FROM player_data WHERE key = 'state'", -1,
                             &statement, nullptr) == SQLITE_OK &&
          sqlite3_step(statement) == SQLITE_ROW) {
        text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      }
      sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    const nlohmann::json state = nlohmann::json::parse(text, nullptr, false);
    return state.is_object() ? state["playerLineUps"] : nlohmann::json();
  }
};

TEST_F(ClientHalfTimeTest, SubstitutionsAreMadeInTheHostedEditorAndKeptForTheSecondHalfOnly) {
  std::vector<std::string> script = {
      "wait LegalAcceptAll", "tap LegalAcceptAll", "tap LegalAccept", "wait ExhibitionButton",
      "wait AnnouncementAction", "tap AnnouncementClose", "wait Generic1ButtonPopup", "tap Button",
      // The market builds one card a frame before Home reports ready.
      "pause 1", "tap ExhibitionButton", "wait Opponent0", "tap Opponent0", "wait PlayMatchButton",
      "tap PlayMatchButton", "wait Gameplay",
      // Half time: the substitutions panel with the editor.
      "wait SubstitutionsButton", "tap SubstitutionsButton", "wait Slot7", "pause 1",
      // The centre card dragged onto its neighbour, then slot 7's unit substituted.
      "drag 120 0", "pause 1", "tap Slot7", "wait SubstitutionUnit3", "pause 0.5",
      "tap SubstitutionUnit3", "tap SubstitutionOk", "pause 1",
      // The stats panel and back keep the count.
      "tap StatsButton", "wait SubstitutionsButton", "tap SubstitutionsButton", "wait Slot7",
      "pause 1", "tap PlayButton", "wait NextButton", "tap NextButton", "wait Home", "quit"};
  ASSERT_EQ(Run(script, 9000), 0);
  const bool ordered = InOrder(
      {"half 1: simulated", "Half time: 2 of 3 substitutions left", "half 2: simulated", "ended:"});
  EXPECT_TRUE(ordered);
  // The new player's stored line-up starts with INST0011; the half-time change is not sent.
  const nlohmann::json lineUps = StoredLineUps();
  ASSERT_TRUE(lineUps.is_object());
  EXPECT_EQ(lineUps["LineUps"][lineUps["ActiveIndex"].get<int>()]["Units"][0], "INST0011");
  ExpectShotMatchesGolden("match", "HalfTimeLineUp_Panel-open", "client_half_time_panel.png",
                          false);
  ExpectShotMatchesGolden("match", "HalfTimeSubstitution_Panel-open",
                          "client_half_time_substitution.png", false);
  if (HasFailure()) {
    for (const std::string& line : lines_) ADD_FAILURE() << line;
  }
}

}  // namespace
}  // namespace zq
