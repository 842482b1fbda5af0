// The squad screen as a new player reaches it in zq-client by taps from Home, in a scripted
// session with pictures at 1080 x 1920: the grid, a unit selected with its detail, the detail
// closed by its card, sell mode with two picks and its cancel, a sale of a unit of no line-up,
// an improve with a sacrifice against the embedded server, the rank-up and promote boxes. Each
// state's picture matches its golden one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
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

class ClientSquadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Forget();
    root_ = fs::temp_directory_path() / ("zq-client-squad-" + std::to_string(::getpid()));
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
  int Run(std::vector<std::string> script, int64_t frames = 4000) {
    Forget();
    lines_.clear();
    ClientOptions options;
    options.fast = true;
    options.frames = frames;
    options.dataDir = (root_ / "data").string();
    options.screenshotsDir = (root_ / "shots").string();
    options.scriptSteps = std::move(script);
    options.stepTimeoutSeconds = 20;
    options.width = 1080;
    options.height = 1920;
    ClientApp app(options);
    return app.Run();
  }
  bool InOrder(const std::vector<std::string>& texts) const {
    size_t next = 0;
    for (const std::string& line : lines_) {
      if (next < texts.size() && line.find(texts[next]) != std::string::npos) ++next;
    }
    return next == texts.size();
  }
  // The last picture whose name ends with `-<name>.png`.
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

  fs::path root_;
  std::vector<std::string> lines_;
};

TEST_F(ClientSquadTest, TheSquadIsReachedByATapAndItsUnitsAreSelectedPickedForSaleAndImproved) {
  const std::vector<std::string> script = {
      "wait LegalAcceptAll", "tap LegalAcceptAll", "tap LegalAccept", "wait ExhibitionButton",
      // The pending-reward notice and the forced announcement of a new player.
      "wait AnnouncementAction", "tap AnnouncementClose", "wait Generic1ButtonPopup", "tap Button",
      "wait ClaimRewards", "tap ClaimRewards", "wait SetNameInput", "type SetNameInput Squad7",
      "tap SetNameConfirm", "pause 1",
      // The tab, once the slide has ended.
      "tap TabSquad", "wait Squad_Screen", "pause 1",
      // A unit selected shows its detail; its card closes it again.
      "tap Slot1", "wait Detail", "pause 0.5", "tap DetailCard", "pause 0.5",
      // Sell mode: the two units of no line-up (a new player's bench) picked, then cancel.
      "tap SellButton", "wait Cancel", "pause 0.5", "tap Slot0", "tap Slot1", "pause 0.5",
      "tap CancelButton", "pause 0.5",
      // A sale of the first of them; the units of the line-ups stay untappable.
      "tap SellButton", "wait Cancel", "pause 0.5", "tap Slot0", "tap Slot2", "pause 0.5",
      "tap SellButton", "pause 1",
      // The upgrade boxes: a defender improved with the bench's last unit, a defender too (its
      // x2 badge shows), then the rank-up and promote boxes.
      "tap Slot2", "wait Detail", "pause 0.5", "tap ImproveTab", "wait ImproveBox", "pause 0.5",
      "tap Slot0", "tap Slot1", "pause 0.5", "tap ImproveDoIt",
      // The level-up animation, skipped once it has run a little, ends in the post-roll.
      "wait AnimationSkip", "pause 0.5", "tap AnimationSkip", "wait PostRollContinue", "pause 0.5",
      "tap PostRollContinue", "pause 0.5",
      // The goalkeeper beside it has a star to gain.
      "tap Slot1", "wait Detail", "pause 0.5", "tap RankUpTab", "wait RankUpBox", "pause 0.5",
      "tap PromoteTab", "wait PromoteBox", "pause 0.5", "tap PromoteClose", "pause 0.5", "quit"};
  ASSERT_EQ(Run(script), 0);
  ExpectShotMatches("Squad_Screen-open", "squad_screen.png");
  ExpectShotMatches("UnitDetail-open", "squad_unit_detail.png");
  ExpectShotMatches("SellMode-open", "squad_sell_mode.png");
  ExpectShotMatches("SellMode-close", "squad_sold.png");
  // Its picture shows the squad one unit smaller and the credits counting up; the server
  // refused nothing and the client seated every unit it stores in a line-up.
  for (const std::string& line : lines_) {
    EXPECT_EQ(line.find("left off the field"), std::string::npos) << line;
    EXPECT_EQ(line.find("INVALID_PLAYER_LINEUPS"), std::string::npos) << line;
  }
  ExpectShotMatches("ImproveBox-open", "squad_improve_box.png");
  ExpectShotMatches("FX_LevelUpPlayer-open", "squad_level_up_animation.png");
  ExpectShotMatches("ImprovePostRollPanel-open", "squad_improve_post_roll.png");
  ExpectShotMatches("ImprovePostRollPanel-close", "squad_unit_improved.png");
  ExpectShotMatches("RankUpBox-open", "squad_rank_up_box.png");
  ExpectShotMatches("PromoteBox-open", "squad_promote_box.png");
  EXPECT_TRUE(Shot("UnitDetail-close").has_value());
  EXPECT_TRUE(Shot("FX_LevelUpPlayer-close").has_value());
}

}  // namespace
}  // namespace zq
