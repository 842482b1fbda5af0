// The shop as a new player reaches it in zq-client, driven by a scripted session with pictures:
// Home, the Shop tab, a real-money pack (the store stand-in grants, the backend checks the
// receipt, the reward popup adds the gems once and the purchase is confirmed after its close),
// then a hard-currency pack (the price debited once), then energy for a video from the header's
// energy popup. A second run on the same data folder shows
// the balances the server kept. Each picture matches its golden one.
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

class ClientShopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Forget();
    root_ = fs::temp_directory_path() / ("zq-client-shop-" + std::to_string(::getpid()));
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
  int Run(std::vector<std::string> script, const std::string& shots) {
    Forget();
    lines_.clear();
    ClientOptions options;
    options.fast = true;
    options.frames = 6000;
    options.dataDir = (root_ / "data").string();
    options.screenshotsDir = (root_ / shots).string();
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
  int Count(const std::string& text) const {
    int n = 0;
    for (const std::string& line : lines_) n += line.find(text) != std::string::npos ? 1 : 0;
    return n;
  }
  // The pictures whose names end with `-<name>.png`, in frame order.
  std::vector<fs::path> Shots(const std::string& shots, const std::string& name) const {
    std::vector<fs::path> found;
    if (!fs::is_directory(root_ / shots)) return found;
    const std::string tail = "-" + name + ".png";
    for (const auto& e : fs::directory_iterator(root_ / shots)) {
      const std::string file = e.path().filename().string();
      if (file.size() > tail.size() &&
          file.compare(file.size() - tail.size(), tail.size(), tail) == 0) {
        found.push_back(e.path());
      }
    }
    std::sort(found.begin(), found.end());
    return found;
  }
  void ExpectMatches(const fs::path& shot, const std::string& golden) {
    std::string error;
    std::optional<engine::render::Picture> picture =
        engine::render::Picture::ReadPng(shot.string(), &error);
    ASSERT_TRUE(picture.has_value()) << error;
    engine::testing_render::ExpectMatchesGolden(
        *picture, std::string(ZQ_SOURCE_DIR) + "/tests/fixtures/screens/shop/" + golden);
  }

  fs::path root_;
  std::vector<std::string> lines_;
};

const std::vector<std::string> kToShop = {
    "wait LegalAcceptAll", "tap LegalAcceptAll", "tap LegalAccept", "wait ExhibitionButton",
    // The forced announcement, the pending-reward notice and the name of a new player.
    "wait AnnouncementAction", "tap AnnouncementClose", "wait Generic1ButtonPopup", "tap Button",
    "wait ClaimRewards", "tap ClaimRewards", "wait SetNameInput", "type SetNameInput Coach9",
    "tap SetNameConfirm", "pause 1", "tap TabShop", "wait CoinsTitle", "pause 1"};

TEST_F(ClientShopTest, ANewPlayerBuysARealMoneyAndAHardCurrencyPackFromTheShop) {
  std::vector<std::string> script = kToShop;
  for (const char* step :
       {"tap Buy_gems_small", "wait ShopRewardPopup", "pause 1", "tap Button", "pause 2",
        "tap Buy_cr_pack_small", "wait ShopRewardPopup", "pause 1", "tap Button", "pause 2",
        // The header's energy counter: a video refill.
        "tap Energy", "wait BuyEnergyPanel", "pause 1", "tap WatchButton", "wait ShopRewardPopup",
        "pause 1", "tap Button", "pause 2", "tap Close", "pause 1", "quit"}) {
    script.push_back(step);
  }
  ASSERT_EQ(Run(script, "first"), 0);
  const bool ordered = InOrder({"Shop set up: 3 real-money and 3 hard-currency packs",
                                "Purchase of gems_small finished after its popup",
                                "Purchase of cr_pack_small finished after its popup"});
  EXPECT_TRUE(ordered);
  if (!ordered) {
    for (const std::string& line : lines_) ADD_FAILURE() << line;
  }
  EXPECT_EQ(Count("finished after its popup"), 2);
  EXPECT_EQ(Count("Energy refilled by video: 52 now"), 1);
  const auto shop = Shots("first", "Shop_Screen-open");
  ASSERT_FALSE(shop.empty());
  ExpectMatches(shop.front(), "shop_screen.png");
  const auto rewards = Shots("first", "ShopRewardPopup-open");
  ASSERT_EQ(rewards.size(), 3u);
  ExpectMatches(rewards[0], "reward_popup_gems.png");
  ExpectMatches(rewards[1], "reward_popup_coins.png");
  ExpectMatches(rewards[2], "reward_popup_energy.png");
  const auto energy = Shots("first", "BuyEnergyPanel-open");
  ASSERT_EQ(energy.size(), 1u);
  ExpectMatches(energy.front(), "energy_popup.png");
  // 365 + 100 gems - 50 for the coins, 15730 + 5000 coins, 42 + 10 energy: each added once.
  const auto exit = Shots("first", "exit");
  ASSERT_EQ(exit.size(), 1u);
  ExpectMatches(exit.front(), "shop_after_purchases.png");

  // The server kept the same balances, and no purchase is left to deliver again.
  ASSERT_EQ(
      Run({"wait ExhibitionButton", "tap TabShop", "wait CoinsTitle", "pause 1", "quit"}, "second"),
      0);
  EXPECT_EQ(Count("granted earlier"), 0);
  EXPECT_TRUE(Shots("second", "Generic1ButtonPopup-open").empty());
  const auto again = Shots("second", "exit");
  ASSERT_EQ(again.size(), 1u);
  ExpectMatches(again.front(), "shop_after_purchases.png");
}

TEST_F(ClientShopTest, TheHomeBannersStorePackIsBoughtAndCollected) {
  std::vector<std::string> script = kToShop;
  for (const char* step :
       {"tap TabHome", "pause 1", "tap Banner0", "wait StorePackPopup", "pause 1", "tap BuyButton",
        "wait CollectButton", "pause 1", "tap CollectButton", "pause 3", "quit"}) {
    script.push_back(step);
  }
  ASSERT_EQ(Run(script, "pack"), 0);
  EXPECT_EQ(Count("Store pack popup of starter_pack"), 1);
  // Opened, turned into its collect screen (the collect button came) and closed by collecting.
  EXPECT_EQ(Shots("pack", "StorePackPopup-open").size(), 1u);
  EXPECT_EQ(Shots("pack", "StorePackPopup-close").size(), 1u);
}

}  // namespace
}  // namespace zq
