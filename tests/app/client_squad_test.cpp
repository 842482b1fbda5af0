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
#include "tests/app/client_run_fixture.h"
#include "tests/platform/engine/render/golden_picture.h"

namespace zq {
namespace {

namespace fs = std::filesystem;

class ClientSquadTest : public testing::ClientRunFixture {
 protected:
  ClientSquadTest() : ClientRunFixture("zq-client-squad-") {}
  int Run(std::vector<std::string> script, int64_t frames = 4000) {
    ClientOptions options;
    options.fast = true;
    options.frames = frames;
    options.screenshotsDir = ShotsFolder();
    options.scriptSteps = std::move(script);
    options.stepTimeoutSeconds = 20;
    options.width = 1080;
    options.height = 1920;
    return RunClient(std::move(options));
  }
  // The last picture whose name ends with `-<name>.png`.
  std::optional<fs::path> Shot(const std::string& name) const {
    return ClientRunFixture::Shot(name, true);
  }
  void ExpectShotMatches(const std::string& name, const std::string& golden) {
    ExpectShotMatchesGolden("screens/home", name, golden, true);
  }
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
