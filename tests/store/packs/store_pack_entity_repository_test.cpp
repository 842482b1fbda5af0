// The store-pack repository: entities from the listing, the catalog, the products and the
// usage states, rebuilt when new states arrive, on the server clock.
#include "store/packs/store_pack_entity_repository.h"

#include <gtest/gtest.h>

namespace zq {
namespace {

// The title key is built from the id, so "limited" gives "limited_title" and a test can see that
// an entity took its texts from its own bundle.
Server::CatalogBundle Bundle(const std::string& id, bool isStorePack = true) {
  Server::CatalogBundle bundle;
  bundle.itemId = id;
  bundle.isStorePack = isStorePack;
  bundle.customData.TitleKey = id + "_title";
  bundle.customData.Ribbon = {true, "ribbon"};
  return bundle;
}

sdk::backend::StoreItem Item(const std::string& id, sdk::backend::Json customData) {
  sdk::backend::StoreItem item;
  item.ItemId = id;
  item.CustomData = std::move(customData);
  return item;
}

// An entity is put together from four inputs, each with its own setter. SetUp fills all four, so
// every test starts with a complete repository.
class StorePackEntityRepositoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    repository_.SetBundleCatalog({Bundle("limited"), Bundle("timed"), Bundle("coins", false)});
    sdk::backend::GetStoreItemsResult listing;
    // Two of the four items can become packs: "orphan" has no bundle in the catalog, and the
    // bundle of "coins" is not a store pack.
    listing.Store = {
        Item("limited", {{"Stock", {{"IsUnlimited", false}, {"StockCount", 2}}},
                         {"Locations", {{{"Id", "Shop"}}}}}),
        Item("orphan", sdk::backend::Json::object()),
        Item("timed", {{"Stock", {{"IsUnlimited", true}}},
                       {"Schedule", {{"HasSchedule", true}, {"Start", 1000}, {"End", 2000}}}}),
        Item("coins", sdk::backend::Json::object()),
    };
    repository_.SetStoreConfig(listing);
    sdk::purchases::Product product;
    product.definition.id = "limited";
    product.metadata.localizedPriceString = "4,99 €";
    repository_.SetIapConfig({product});
    // One of the two "limited" packs is already used, which leaves a stock of 1.
    repository_.SetPackStates(Server::StorePacks{{{"limited", 1}}});
  }

  // Starts inside the 1000 to 2000 schedule of "timed". The repository's clock reads this field at
  // each call, so a test moves time by assigning to it.
  int64_t now_ = 1500;
  StorePackEntityRepository repository_{[] { return std::nullopt; },
                                        [this] { return base::FromUnixMillis(now_); }};
};

TEST_F(StorePackEntityRepositoryTest, BuildsThePacksOfTheListingSkippingItemsWithoutBundle) {
  std::vector<StorePackEntity*> all = repository_.GetAll();
  // The entities keep the order of the listing, with the skipped items leaving no gap.
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]->Id, "limited");
  EXPECT_EQ(all[0]->LocalizedPrice, "4,99 €");
  EXPECT_EQ(all[0]->TitleKey, "limited_title");
  EXPECT_TRUE(all[0]->HasRibbon);
  EXPECT_EQ(all[0]->Stock.RemainingStock(), 1);
  EXPECT_TRUE(all[0]->IsInLocation(StorePlacement::Shop));
  EXPECT_FALSE(all[0]->IsInLocation(StorePlacement::HomeBanner));
  EXPECT_EQ(all[1]->Id, "timed");
  EXPECT_EQ(repository_.GetByPackId("orphan"), nullptr);
  EXPECT_EQ(repository_.GetByPackId("coins"), nullptr);
}

TEST_F(StorePackEntityRepositoryTest, NewStatesAndTheClockChangeWhatIsAvailable) {
  StorePackEntity* limited = repository_.GetByPackId("limited");
  ASSERT_NE(limited, nullptr);
  EXPECT_TRUE(limited->IsAvailable());
  // Uses the last one: used goes from 1 to 2, out of a stock of 2.
  limited->Buy();
  EXPECT_FALSE(limited->IsAvailable());

  // The server's states arrive anew: the entities are rebuilt from them, but states older than
  // this run's purchase do not give back the stock it used.
  repository_.SetPackStates(Server::StorePacks{{{"limited", 0}}});
  // Looked up again by id, because the rebuild replaces the entities and the earlier pointer must
  // not be used after it.
  EXPECT_EQ(repository_.GetByPackId("limited")->Stock.RemainingStock(), 0);
  repository_.SetPackStates(std::nullopt);
  // Even with no states at all the count stays at 2, the one use the server reported and the one
  // bought in this run.
  EXPECT_EQ(repository_.GetByPackId("limited")->Stock.UsedStock, 2);

  StorePackEntity* timed = repository_.GetByPackId("timed");
  EXPECT_TRUE(timed->IsAvailable());
  // The end is inclusive, so 2001 is the first millisecond outside. The same entity changes its
  // answer without a rebuild.
  now_ = 2001;  // the schedule ends while the game runs
  EXPECT_FALSE(timed->IsAvailable());
}

}  // namespace
}  // namespace zq
