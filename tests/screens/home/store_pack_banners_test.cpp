// The home carousel's store-pack banners: a pack placed on the home banner has its banner while
// it is available and loses it once sold out or past its window; a banner already there is not
// added twice, and a pack's banner without id is refused with a log line.
#include "screens/home/uc_update_store_packs_on_banner.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "store/packs/store_pack_entity.h"

namespace zq {
namespace {

struct PackSetup {
  std::string id;
  std::string bannerId;
  int32_t priority = 0;
  int32_t used = 0;  // of a stock of 2
  bool expired = false;
  bool onBanner = true;
};

std::unique_ptr<StorePackEntity> Make(const PackSetup& setup) {
  StoreItemConfig config;
  StoreItemLocations location;
  location.Id = setup.onBanner ? "HomeBanner" : "Panel";
  location.HomeBannerConfig.id = setup.bannerId;
  location.HomeBannerConfig.priority = setup.priority;
  location.HomeBannerConfig.timeVisible = 5;
  location.HomeBannerConfig.assetName = "banner_starter";
  config.Locations.push_back(location);
  StorePackTimer::Window window;
  if (setup.expired) {
    window.hasSchedule = true;
    window.end = 1000;
  }
  Server::CatalogBundle bundle;
  bundle.itemId = setup.id;
  return std::make_unique<StorePackEntity>(
      setup.id, bundle, "4,99 €", config, StorePackStock(false, 2, setup.used),
      StorePackTimer(std::nullopt, window,
                     [] { return base::TimePoint(base::Milliseconds(5000)); }));
}

class StorePackBannersTest : public ::testing::Test {
 protected:
  void Add(const PackSetup& setup) {
    owned_.push_back(Make(setup));
    packs_.push_back(owned_.back().get());
  }
  void Update() {
    UC_UpdateStorePacksOnBanner([this] { return packs_; }, manager_).Update();
  }
  std::vector<std::string> Ids() const {
    std::vector<std::string> ids;
    for (const BannerConfiguration& b : manager_->Banners()) ids.push_back(b.Id);
    return ids;
  }

  std::vector<std::unique_ptr<StorePackEntity>> owned_;
  std::vector<StorePackEntity*> packs_;
  std::shared_ptr<BannerManager<BannerConfiguration>> manager_ =
      std::make_shared<BannerManager<BannerConfiguration>>();
};

TEST_F(StorePackBannersTest, AvailablePacksHaveTheirBannersAndOthersLoseThem) {
  // The server's list already names the starter pack's banner and the news.
  BannerConfiguration news;
  news.Id = "news";
  news.Priority = 1;
  BannerConfiguration starter;
  starter.Id = "banner_starter";
  starter.Priority = 10;
  manager_->Initialize({news, starter});

  Add({"starter_pack", "banner_starter", 10});
  Add({"weekly_pack", "banner_weekly", 5});
  Add({"sold_out", "banner_sold_out", 3, 2});
  Add({"expired", "banner_expired", 4, 0, true});
  Add({"panel_only", "banner_panel", 2, 0, false, false});
  Add({"no_id", "", 6});
  Update();
  // Sorted by priority; the starter's banner not added twice; the unavailable, the panel-only
  // and the id-less packs give none.
  EXPECT_EQ(Ids(), (std::vector<std::string>{"news", "banner_weekly", "banner_starter"}));
  Update();
  EXPECT_EQ(Ids(), (std::vector<std::string>{"news", "banner_weekly", "banner_starter"}));

  // The starter pack bought out: its banner goes, the server's other one stays.
  owned_[0]->Buy();
  owned_[0]->Buy();
  ASSERT_FALSE(owned_[0]->IsAvailable());
  Update();
  EXPECT_EQ(Ids(), (std::vector<std::string>{"news", "banner_weekly"}));
}

TEST_F(StorePackBannersTest, NoBannerManagerOrNoPacksChangesNothing) {
  Add({"starter_pack", "banner_starter", 10});
  UC_UpdateStorePacksOnBanner([this] { return packs_; }, nullptr).Update();
  UC_UpdateStorePacksOnBanner(nullptr, manager_).Update();
  EXPECT_TRUE(Ids().empty());
}

}  // namespace
}  // namespace zq
