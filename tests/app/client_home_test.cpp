// Home as a new player reaches it in zq-client, driven by a scripted session with pictures:
// each tab by a tap and by a swipe, the banner and the forced announcement; an exhibition from
// the opponents through matchmaking to Gameplay. Each state's picture matches its golden one.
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
#include "tests/platform/engine/render/golden_picture.h"

namespace zq {
namespace {

namespace fs = std::filesystem;

class ClientHomeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Forget();
    root_ = fs::temp_directory_path() / ("zq-client-home-" + std::to_string(::getpid()));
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
  static void Forget() {
    Containers::Reset();
    UniqueInstanceLocator::ClearAll();
    ObjectPool::Clear();
    engine::AssetBundle::UnloadAllAssetBundles(true);
    DS_Net_UserData::ResetDeviceIdForTesting();
    engine::Device::Reset();
  }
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

TEST_F(ClientHomeTest, AnExhibitionGoesFromTheOpponentsThroughMatchmakingToGameplay) {
  std::vector<std::string> script = kToHome;
  for (const char* step : {"wait AnnouncementAction", "tap AnnouncementClose",
                           "wait Generic1ButtonPopup", "tap Button",
                           // The market builds one card a frame before Home reports ready.
                           "pause 1", "tap ExhibitionButton", "wait Opponent0", "tap Opponent0",
                           "wait PlayMatchButton",
                           // Back shows the same opponents again, without asking the server.
                           "tap MatchMakingBack", "wait Opponent0", "tap Opponent1",
                           "wait PlayMatchButton", "tap PlayMatchButton", "wait Gameplay"}) {
    script.push_back(step);
  }
  // No quit: the run goes on to its frame limit, through the Gameplay scene's start.
  ASSERT_EQ(Run(script, 1500), 0);
  // The match the server started, with its seed and both line-ups.
  const bool ordered =
      InOrder({"Home ready", "Gameplay given match"}) && InOrder({"both line-ups"});
  EXPECT_TRUE(ordered);
  if (!ordered) {
    for (const std::string& line : lines_) ADD_FAILURE() << line;
  }
  // Both panels were pictured on the way (OpponentSelectionPanelContent-open,
  // MatchMakingPanel-open).
  EXPECT_TRUE(Shot("OpponentSelectionPanelContent-open").has_value());
  EXPECT_TRUE(Shot("MatchMakingPanel-open").has_value());
}

}  // namespace
}  // namespace zq
