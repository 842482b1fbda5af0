// The line-up tab as a player uses it in zq-client, on the embedded server: the formation list
// opened and another formation chosen, two cards swapped by a drag, a slot tapped and a unit
// picked and confirmed, the views cycled and another line-up's tab. A second run on the same
// data folder opens on what the server stored. Each state's picture matches its golden one.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/client_app.h"
#include "tests/app/client_run_fixture.h"

namespace zq {
namespace {

namespace fs = std::filesystem;

class ClientLineUpTest : public testing::ClientRunFixture {
 protected:
  ClientLineUpTest() : ClientRunFixture("zq-client-lineup-") {}
  int Run(std::vector<std::string> script, int64_t frames) {
    fs::remove_all(ShotsFolder());
    ClientOptions options;
    options.fast = true;
    options.frames = frames;
    options.screenshotsDir = ShotsFolder();
    options.scriptSteps = std::move(script);
    options.stepTimeoutSeconds = 20;
    return RunClient(std::move(options));
  }
  // The slots of the line-up the editor opened on, from its log line, and the formation.
  std::map<std::string, std::string> OpenedOn() const {
    std::map<std::string, std::string> seen;
    const std::string tag = "Line-up editor opened on line-up ";
    for (const std::string& line : lines_) {
      const size_t at = line.find(tag);
      if (at == std::string::npos) continue;
      std::istringstream words(line.substr(at + tag.size()));
      std::string word;
      words >> seen["index"];
      words >> word;  // "formation"
      words >> seen["formation"];
      while (words >> word) {
        const size_t colon = word.find(':');
        if (colon != std::string::npos) seen[word.substr(0, colon)] = word.substr(colon + 1);
      }
    }
    return seen;
  }
  void ExpectShotMatches(const std::string& name, const std::string& golden) {
    ExpectShotMatchesGolden("screens/home", name, golden, true);
  }
  void DumpLog() const {
    for (const std::string& line : lines_) ADD_FAILURE() << line;
  }
};

TEST_F(ClientLineUpTest, EditsOfTheLineUpTabAreStoredByTheServer) {
  std::vector<std::string> first = NewPlayerThen({"tap TabLineUp", "wait FormationButton"});
  ASSERT_EQ(Run(first, 900), 0);
  const std::map<std::string, std::string> before = OpenedOn();
  ASSERT_EQ(before.count("8"), 1u) << "the editor never opened";
  ExpectShotMatches("exit", "lineup_screen.png");

  // The same player edits: the centre card dragged onto its right-hand neighbour, another
  // formation, slot 7 substituted, the stats view, then the first line-up's tab.
  // The drag waits out the loading screen's last frames, which take the touches, and ends well
  // inside the neighbour's overlap (the pressed card is drawn a little smaller).
  std::vector<std::string> second = {"wait ExhibitionButton",
                                     "tap TabLineUp",
                                     "wait LineUpShown",
                                     "pause 1",
                                     "drag 120 0",
                                     "tap FormationButton",
                                     "wait FormationItem2",
                                     "tap FormationItem2",
                                     "tap Slot7",
                                     "wait SubstitutionUnit3",
                                     "tap SubstitutionUnit3",
                                     "tap SubstitutionOk",
                                     "tap ChangeViewButton",
                                     "tap LineUpTab0"};
  ASSERT_EQ(Run(second, 1500), 0);
  ExpectShotMatches("FormationList-open", "lineup_formation_list.png");
  ExpectShotMatches("SubstitutionPopup-open", "lineup_substitution_popup.png");
  ExpectShotMatches("exit", "lineup_edited.png");

  // A third run opens on what the server kept.
  ASSERT_EQ(Run({"wait ExhibitionButton", "tap TabLineUp", "wait FormationButton"}, 600), 0);
  const std::map<std::string, std::string> after = OpenedOn();
  EXPECT_EQ(after.at("index"), before.at("index"));
  EXPECT_NE(after.at("formation"), before.at("formation"));
  EXPECT_EQ(after.at("8"), before.at("9"));
  EXPECT_EQ(after.at("9"), before.at("8"));
  EXPECT_NE(after.at("7"), before.at("7"));
  if (HasFailure()) DumpLog();
}

}  // namespace
}  // namespace zq
