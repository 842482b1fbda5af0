// The line-up tab as a player uses it in zq-client, on the embedded server: the formation list
// opened and another formation chosen, two cards swapped by a drag, a slot tapped and a unit
// picked and confirmed, the views cycled and another line-up's tab. A second run on the same
// data folder opens on what the server stored. Each state's picture matches its golden one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/client_app.h"
#include "backend/user/ds_net_user_data.h"
#include "frame/global/runtime_contants.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/device/application.h"
#include "platform/engine/render/picture.h"
#include "tests/app/client_process_state.h"
#include "tests/platform/engine/render/golden_picture.h"

namespace zq {
namespace {

namespace fs = std::filesystem;

class ClientLineUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Forget();
    root_ = fs::temp_directory_path() / ("zq-client-lineup-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    LoggerUtil::Backend backend;
    backend.write = [this](ELogUtilType, const std::string& line, const void*) {
      lines_.push_back(line);
    };
    LoggerUtil::SetBackend(backend);
  }
  void TearDown() override {
    Forget();
    LoggerUtil::SetBackend({});
    LoggerUtil::ResetForTesting();
    RuntimeContants::ResetForTesting();
    fs::remove_all(root_);
  }
  static void Forget() { testing::ForgetClientProcessState(); }
  int Run(std::vector<std::string> script, int64_t frames) {
    Forget();
    lines_.clear();
    fs::remove_all(root_ / "shots");
    ClientOptions options;
    options.fast = true;
    options.frames = frames;
    options.dataDir = (root_ / "data").string();
    options.screenshotsDir = (root_ / "shots").string();
    options.scriptSteps = std::move(script);
    options.stepTimeoutSeconds = 20;
    ClientApp app(options);
    return app.Run();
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
  std::optional<fs::path> Shot(const std::string& name) const {
    std::optional<fs::path> found;
    if (!fs::is_directory(root_ / "shots")) return found;
    for (const auto& e : fs::directory_iterator(root_ / "shots")) {
      const std::string file = e.path().filename().string();
      const std::string tail = "-" + name + ".png";
      if (file.size() > tail.size() &&
          file.compare(file.size() - tail.size(), tail.size(), tail) == 0) {
        if (!found || e.path().filename() > found->filename()) found = e.path();
      }
    }
    return found;
  }
  void ExpectShotMatches(const std::string& name, const std::string& golden) {
    std::optional<fs::path> shot = Shot(name);
    ASSERT_TRUE(shot.has_value()) << "no picture of " << name;
    std::string error;
    std::optional<engine::render::Picture> picture =
        engine::render::Picture::ReadPng(shot->string(), &error);
    ASSERT_TRUE(picture.has_value()) << error;
    engine::testing_render::ExpectMatchesGolden(
        *picture, std::string(ZQ_SOURCE_DIR) + "/tests/fixtures/screens/home/" + golden);
  }
  void DumpLog() const {
    for (const std::string& line : lines_) ADD_FAILURE() << line;
  }

  fs::path root_;
  std::vector<std::string> lines_;
};

TEST_F(ClientLineUpTest, EditsOfTheLineUpTabAreStoredByTheServer) {
  std::vector<std::string> first = {"wait LegalAcceptAll",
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
                                    "pause 1",
                                    "tap TabLineUp",
                                    "wait FormationButton"};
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
