// The shop as a new player reaches it in zq-client, driven by a scripted session with pictures:
// Home, the Shop tab, a real-money pack (the store stand-in grants, the backend checks the
// receipt, the reward popup adds the gems once and the purchase is confirmed after its close),
// then a hard-currency pack (the price debited once), then energy for a video from the header's
// energy popup. A second run on the same data folder shows
// the balances the server kept. The store packs: bought from Home's banner and the shop's panels
// until one is sold out (its panel and banner gone, also at the next start). Energy spent on a
// tour match is refilled in full for gems from the header. Each picture matches its golden one.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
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
#include "tests/app/client_run_fixture.h"
#include "tests/platform/engine/render/golden_picture.h"

namespace zq {
namespace {

namespace fs = std::filesystem;

class ClientShopTest : public testing::ClientRunFixture {
 protected:
  ClientShopTest() : ClientRunFixture("zq-client-shop-") {}
  // Each run keeps its pictures in a folder of its own, `shots`, beside the data folder.
  int Run(std::vector<std::string> script, const std::string& shots, int64_t frames = 6000,
          int stepTimeout = 20) {
    ClientOptions options;
    options.fast = true;
    options.frames = frames;
    options.screenshotsDir = (root_ / shots).string();
    options.scriptSteps = std::move(script);
    options.stepTimeoutSeconds = stepTimeout;
    return RunClient(std::move(options));
  }
  int Count(const std::string& text) const {
    int n = 0;
    for (const std::string& line : lines_) n += line.find(text) != std::string::npos ? 1 : 0;
    return n;
  }
  // Every picture of run `shots` whose name ends with `-<name>.png`, in frame order (the
  // fixture's Shot finds only the first or the last).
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
  void ExpectMatches(const fs::path& shot, const std::string& golden,
                     engine::testing_render::GoldenTolerance tolerance = {}) {
    ExpectPictureMatchesGolden(shot, "screens/shop", golden, tolerance);
  }

  // A balance in a stored state (-1 without it).
  static int Balance(const nlohmann::json& state, const std::string& id) {
    if (!state.is_object() || !state.contains("currencies")) return -1;
    for (const auto& c : state["currencies"]) {
      if (c.value("Id", "") == id) return c.value("Value", -1);
    }
    return -1;
  }
};

// The weekly pack's countdown runs on the wall clock: its digits may differ by any shade,
// everything else by a shade of 8 at most, but for the few pixels of those digits.
const engine::testing_render::GoldenTolerance kShopCountdown{255, 1500};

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
  ExpectMatches(shop.front(), "shop_screen.png", kShopCountdown);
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
  ExpectMatches(exit.front(), "shop_after_purchases.png", kShopCountdown);

  // The server kept the same balances, and no purchase is left to deliver again.
  ASSERT_EQ(
      Run({"wait ExhibitionButton", "tap TabShop", "wait CoinsTitle", "pause 1", "quit"}, "second"),
      0);
  EXPECT_EQ(Count("granted earlier"), 0);
  EXPECT_TRUE(Shots("second", "Generic1ButtonPopup-open").empty());
  const auto again = Shots("second", "exit");
  ASSERT_EQ(again.size(), 1u);
  ExpectMatches(again.front(), "shop_after_purchases.png", kShopCountdown);
}

TEST_F(ClientShopTest, StorePacksAreBoughtFromTheHomeBannerAndTheShopsPanelsUntilSoldOut) {
  std::vector<std::string> script = kToShop;
  auto buyInPopup = [&script] {
    for (const char* step : {"wait StorePackPopup", "pause 1", "tap BuyButton",
                             "wait CollectButton", "pause 1", "tap CollectButton", "pause 3"}) {
      script.push_back(step);
    }
  };
  // The starter pack (1 of 3 used already) from Home's banner, then from the shop's featured
  // panel: sold out, its panel and banner go. Then the weekly pack from its panel.
  script.insert(script.end(), {"tap TabHome", "pause 1", "tap Banner0"});
  buyInPopup();
  script.insert(script.end(), {"tap TabShop", "wait OpenFeatured_starter_pack", "pause 1",
                               "tap OpenFeatured_starter_pack"});
  buyInPopup();
  script.push_back("tap OpenPack_weekly_pack");
  buyInPopup();
  script.insert(script.end(), {"tap TabHome", "pause 1", "tap TabShop", "wait CoinsTitle",
                               "pause 1", "tap TabHome", "pause 2", "quit"});
  ASSERT_EQ(Run(script, "pack"), 0);
  const bool ordered = InOrder({"Store pack popup of starter_pack",
                                "Store pack popup of starter_pack from its panel",
                                "Banner banner_pack of store pack starter_pack removed",
                                "Store pack popup of weekly_pack from its panel"});
  EXPECT_TRUE(ordered);
  if (!ordered) {
    for (const std::string& line : lines_) ADD_FAILURE() << line;
  }
  EXPECT_EQ(Count("Banner banner_pack of store pack starter_pack removed"), 1);
  // Each popup opened, turned into its collect screen and closed by collecting.
  const auto popups = Shots("pack", "StorePackPopup-open");
  ASSERT_EQ(popups.size(), 3u);
  EXPECT_EQ(Shots("pack", "StorePackPopup-close").size(), 3u);
  ExpectMatches(popups[2], "store_pack_popup_weekly.png", kShopCountdown);
  const auto shops = Shots("pack", "Shop_Screen-open");
  ASSERT_EQ(shops.size(), 3u);
  // The featured starter pack with one left, then, sold out, only the weekly pack's panel; the
  // header shows each pack's contents added once (20000 + 1000 coins and 150 gems for the
  // weekly pack).
  ExpectMatches(shops[1], "store_packs_one_left.png", kShopCountdown);
  ExpectMatches(shops[2], "store_packs_sold_out.png", kShopCountdown);
  // Home without the sold-out pack's banner.
  const auto exit = Shots("pack", "exit");
  ASSERT_EQ(exit.size(), 1u);
  ExpectMatches(exit.front(), "home_without_pack_banner.png");

  // The server kept the uses: the next start shows neither the banner nor the featured panel.
  ASSERT_EQ(
      Run({"wait ExhibitionButton", "pause 1", "tap TabShop", "wait CoinsTitle", "pause 1", "quit"},
          "again"),
      0);
  EXPECT_EQ(Count("Banner banner_pack of store pack starter_pack removed"), 1);
  const auto again = Shots("again", "exit");
  ASSERT_EQ(again.size(), 1u);
  ExpectMatches(again.front(), "store_packs_sold_out.png", kShopCountdown);
}

TEST_F(ClientShopTest, EnergySpentOnATourIsRefilledInFullForGemsFromTheHeader) {
  std::vector<std::string> script = kToShop;
  for (const char* step :
       {"tap TabHome", "pause 1", "tap CompetitionButton", "wait CompetitionPanel", "pause 1",
        "tap ToursButton", "wait TourButton_tour_world", "pause 1", "tap TourButton_tour_world",
        "pause 1", "tap TourPlay_tour_world_1", "wait OpponentSelectionPanel", "pause 1",
        "tap Opponent0", "wait PlayMatchButton", "tap PlayMatchButton", "wait Gameplay",
        "wait SubstitutionsButton", "tap SubstitutionsButton", "wait Slot7", "pause 1", "tap Slot7",
        "wait SubstitutionUnit3", "tap SubstitutionUnit3", "tap SubstitutionOk", "wait PlayButton",
        "tap PlayButton", "wait NextButton", "tap NextButton", "wait Home",
        "wait RewardsNextButton", "pause 4", "tap RewardsNextButton", "pause 3",
        // The tour's energy is spent: the full refill can be paid.
        "tap Energy", "wait BuyEnergyPanel", "pause 1", "tap BuyEnergyButton",
        "wait ShopRewardPopup", "pause 1", "tap Button", "pause 2", "quit"}) {
    script.push_back(step);
  }
  // A half plays for about half a minute of game time.
  ASSERT_EQ(Run(script, "energy", 12000, 60), 0);
  EXPECT_EQ(Count("Energy refilled by price: 42 now"), 1);
  const auto popup = Shots("energy", "BuyEnergyPanel-open");
  ASSERT_EQ(popup.size(), 1u);
  // Behind the popup, the tours panel's week strip marks the day the run happens on.
  std::string error;
  std::optional<engine::render::Picture> picture =
      engine::render::Picture::ReadPng(popup.front().string(), &error);
  ASSERT_TRUE(picture.has_value()) << error;
  engine::testing_render::ExpectMatchesGoldenOutside(
      *picture,
      std::string(ZQ_SOURCE_DIR) + "/tests/fixtures/screens/shop/energy_popup_after_tour.png",
      kShopCountdown, {30, 1538, 1050, 1678});
  // 30 gems, debited once on the server; the energy back at its maximum.
  const nlohmann::json state = StoredState();
  EXPECT_EQ(Balance(state, "HC"), 365 - 30);
  EXPECT_EQ(Balance(state, "EN"), 42);
}

// Short of gems for the full refill, the energy popup offers two real-money packs in place: the
// placement's pack on the right (the starter pack with its "+50 extra" label when the roll gives
// the offer, a plain gem pack otherwise), on the left a plain pack granting more than the 30
// gems missing. Buying one closes the offer; the gems it adds pay for the refill.
TEST_F(ClientShopTest, ShortOfGemsTheEnergyRefillOffersPacksInPlaceAndOneOfThemPaysForIt) {
  std::vector<std::string> script = kToShop;
  for (const char* step :
       {"tap TabHome", "pause 1", "tap CompetitionButton", "wait CompetitionPanel", "pause 1",
        "tap ToursButton", "wait TourButton_tour_world", "pause 1", "tap TourButton_tour_world",
        "pause 1", "tap TourPlay_tour_world_1", "wait OpponentSelectionPanel", "pause 1",
        "tap Opponent0", "wait PlayMatchButton", "tap PlayMatchButton", "wait Gameplay",
        "wait SubstitutionsButton", "tap SubstitutionsButton", "wait Slot7", "pause 1", "tap Slot7",
        "wait SubstitutionUnit3", "tap SubstitutionUnit3", "tap SubstitutionOk", "wait PlayButton",
        "tap PlayButton", "wait NextButton", "tap NextButton", "wait Home",
        "wait RewardsNextButton", "pause 4", "tap RewardsNextButton", "pause 3", "tap ToursBack",
        "pause 1", "tap CompetitionBack", "pause 1",
        // 365 gems spent down to 15 on coins.
        "tap TabShop", "wait CoinsTitle", "pause 1", "tap Buy_cr_pack_large",
        "wait ShopRewardPopup", "pause 1", "tap Button", "pause 2", "tap Buy_cr_pack_small",
        "wait ShopRewardPopup", "pause 1", "tap Button", "pause 2", "tap Buy_cr_pack_small",
        "wait ShopRewardPopup", "pause 1", "tap Button", "pause 2",
        // The refill costs 30: the packs are offered; the left one bought.
        "tap Energy", "wait BuyEnergyPanel", "pause 1", "tap BuyEnergyButton",
        "wait AdHocShopPanel", "pause 1", "tap AdHocBuy_gems_small", "wait ShopRewardPopup",
        "pause 1", "tap Button", "pause 2", "tap BuyEnergyButton", "wait ShopRewardPopup",
        "pause 1", "tap Button", "pause 2", "quit"}) {
    script.push_back(step);
  }
  ASSERT_EQ(Run(script, "adhoc", 16000, 60), 0);
  const bool ordered = InOrder({"Packs offered at AdHocEnergy for 30: left gems_small",
                                "Purchase of gems_small finished after its popup",
                                "Energy refilled by price: 42 now"});
  EXPECT_TRUE(ordered);
  if (!ordered) {
    for (const std::string& line : lines_) ADD_FAILURE() << line;
  }
  EXPECT_EQ(Count("Packs offered at AdHocEnergy"), 1);
  const bool offer = Count("right starter_pack (offer)") == 1;
  EXPECT_EQ(Count(offer ? "right starter_pack (offer)" : "right gems_small (plain)"), 1);
  const auto popup = Shots("adhoc", "AdHocShopPanel-open");
  ASSERT_EQ(popup.size(), 1u);
  ExpectMatches(popup.front(), offer ? "ad_hoc_offer_popup.png" : "ad_hoc_plain_popup.png",
                kShopCountdown);
  EXPECT_EQ(Shots("adhoc", "AdHocShopPanel-close").size(), 1u);
  // 15 gems + 100 bought - 30 for the refill; the energy back at its maximum.
  const nlohmann::json state = StoredState();
  EXPECT_EQ(Balance(state, "HC"), 15 + 100 - 30);
  EXPECT_EQ(Balance(state, "EN"), 42);
}

}  // namespace
}  // namespace zq
