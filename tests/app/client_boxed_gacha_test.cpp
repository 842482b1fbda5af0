// The boxed gacha as a returning player reaches it in zq-client: the player's server state holds
// an unfinished box (tests/fixtures/screens/gacha/unfinished_box.json: nine cards, three awarded,
// two of them picked before at slots 2 and 5), the next start offers it through the resume
// notice, and a scripted session starts the shuffle, skips it, makes the last pick, a video pick
// and a gem pick, each with its post-roll, and leaves. The server's state after it, and each
// stage's picture against its golden one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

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
#include "platform/sdk/backend/local_player_store.h"
#include "tests/app/client_gacha_run_fixture.h"
#include "tests/app/client_process_state.h"
#include "tests/platform/engine/render/golden_picture.h"

namespace zq {
namespace {

namespace fs = std::filesystem;

class ClientBoxedGachaTest : public testing::ClientGachaRunFixture {
 protected:
  ClientBoxedGachaTest() : ClientGachaRunFixture("zq-client-box-") {}
};

TEST_F(ClientBoxedGachaTest, AnUnfinishedBoxIsResumedShuffledPickedBoughtAndEnded) {
  ASSERT_EQ(Run(NewPlayerThen({"quit"}), false), 0);
  std::ifstream file(std::string(ZQ_SOURCE_DIR) +
                     "/tests/fixtures/screens/gacha/unfinished_box.json");
  const nlohmann::json fixture = nlohmann::json::parse(file);
  int32_t gemsBefore = 0;
  size_t unitsBefore = 0;
  ASSERT_TRUE(WithState([&](nlohmann::json& state) {
    gemsBefore = Balance(state, "HC");
    unitsBefore = state["inventory"]["units"].size();
    state.update(fixture);
    state["playerInitialized"]["shouldPickFirstBoxGacha"] = false;
  }));
  ASSERT_GE(gemsBefore, 20);
  const std::vector<std::string> script = {
      // The resume notice, then the box popping in face up.
      "wait ExhibitionButton", "wait Generic1ButtonPopup", "tap Button", "wait BoxedGachaContinue",
      "tap BoxedGachaContinue", "pause 1.8", "tap BoxedGachaContinue", "pause 1.5",
      // The last awarded card, then one for a video and one for gems.
      "tap BoxedGachaCard0", "wait PostRollContinue", "pause 1", "tap PostRollContinue",
      "pause 1.5", "wait BoxedGachaFreePick", "tap BoxedGachaFreePick", "pause 4",
      "tap BoxedGachaCard1", "wait PostRollContinue", "pause 1", "tap PostRollContinue",
      "pause 1.5", "wait BoxedGachaBuyPick", "tap BoxedGachaBuyPick", "pause 3",
      "tap BoxedGachaCard3", "wait PostRollContinue", "tap PostRollContinue", "pause 1.5",
      "wait BoxedGachaBack", "tap BoxedGachaBack", "wait ExhibitionButton", "pause 1", "quit"};
  ASSERT_EQ(Run(script, true), 0) << [&] {
    std::string all;
    for (const auto& line : lines_) all += line + "\n";
    return all;
  }();
  nlohmann::json after;
  ASSERT_TRUE(WithState([&](nlohmann::json& state) { after = state; }));
  // The box is over: its three awarded cards, the video's and the gems' granted once, the gem
  // pick paid once at its price (20).
  EXPECT_EQ(after["resumeRewardInfo"]["type"], 0);
  EXPECT_EQ(after["inventory"]["units"].size(), unitsBefore + 5);
  EXPECT_EQ(Balance(after, "HC"), gemsBefore - 20);
  ExpectShotMatches("BoxedGachaFaceUp-open", "boxed_gacha_face_up.png");
  ExpectShotMatches("BoxedGachaShuffle-open", "boxed_gacha_shuffle.png");
  ExpectShotMatches("BoxedGachaPicking-open", "boxed_gacha_picking.png");
  ExpectShotMatches("ImprovePostRollPanel-open", "boxed_gacha_post_roll.png");
  ExpectShotMatches("BoxedGachaExtraPicks-open", "boxed_gacha_extra_picks.png");
}

}  // namespace
}  // namespace zq
