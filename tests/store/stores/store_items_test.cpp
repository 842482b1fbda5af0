// The store's item model: filters, the sorter, the offer roll, the configuration factories and
// the hard-currency store's filling from the title's packs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/offers/ds_cache_offers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "platform/engine/test_engine.h"
#include "store/stores/base_store_filter.h"
#include "store/stores/custom_store.h"
#include "store/stores/real_money_store.h"
#include "store/stores/sort_by_amount_ascendant.h"
#include "store/stores/store_offers_helper.h"
#include "store/stores/store_service.h"
#include "store/stores/virtual_store_item.h"

namespace zq {
namespace {

// A real-money item as the filters see it: a reward and a configuration.
class FakeItem final : public IPurchasableStoreItem {
 public:
  // Each location name becomes an entry whose Id alone is set. The remaining fields keep their
  // defaults, which is enough for filters that look an item up by its placement name.
  FakeItem(std::string id, int32_t reward, bool offer, std::vector<std::string> locations)
      : id_(std::move(id)), reward_(reward) {
    config_.CustomData.Offer.IsOffer = offer;
    for (auto& location : locations) {
      StoreItemLocations entry;
      entry.Id = std::move(location);
      config_.CustomData.Locations.push_back(entry);
    }
  }
  std::string Id() const override { return id_; }
  std::string IconId() const override { return id_; }
  std::string Type() const override { return "HC"; }
  std::string CurrencyCode() const override { return "EUR"; }
  std::string CostText() const override { return "1"; }
  float Cost() const override { return 1; }
  int32_t Reward() const override { return reward_; }
  Promise<>& Purchase() override { return promise_; }
  void ApplyBundle() override {}
  // The fake claims a configuration and returns the one built in the constructor. A
  // VirtualStoreItem differs here: its Config() throws std::logic_error.
  bool HasConfig() const override { return true; }
  const PlayFabStoreConfig& Config() const override { return config_; }
  ConsumptionTypeEnum ConsumptionType() const override { return ConsumptionTypeEnum::Consumable; }

 private:
  std::string id_;
  int32_t reward_;
  PlayFabStoreConfig config_;
  Promise<> promise_;
};

// Returns the item under its interface so that a list can mix it with null pointers. With the
// defaults it is a standard item without locations, so Item("big", 500) differs from its
// neighbours by id and reward only.
std::shared_ptr<IPurchasableStoreItem> Item(std::string id, int32_t reward, bool offer = false,
                                            std::vector<std::string> locations = {}) {
  return std::make_shared<FakeItem>(std::move(id), reward, offer, std::move(locations));
}

// A null entry is written as "null" instead of being left out, so a comparison also checks how
// many null entries remain and where they stand.
std::vector<std::string> Ids(const StoreItems& items) {
  std::vector<std::string> ids;
  for (const auto& item : items) ids.push_back(item ? item->Id() : "null");
  return ids;
}

// The first amount is what the buyer gets and the second what he pays: Pack("hc", "HC", 10, "CR",
// 5) gives 10 HC for 5 CR. Content and cost are both strings, so swapping them compiles and yields
// a different pack.
Server::ShopCurrencyPackData Pack(std::string id, std::string content, int32_t amount,
                                  std::string cost, float price) {
  Server::ShopCurrencyPackData pack;
  pack.packId = std::move(id);
  pack.contentType = std::move(content);
  pack.contentAmount = amount;
  pack.costType = std::move(cost);
  pack.costAmount = price;
  return pack;
}

TEST(StoreFilters, EachKeepsThePassingItemsInInputOrder) {
  // The rewards sit around the limits used below: 100 is exactly on one, 101 just above it, and 50
  // just above 49. The null entry must be skipped by each filter, as no expected list holds a
  // "null".
  const StoreItems items{Item("a", 100, false, {"Shop", "HomeBanner"}), nullptr,
                         Item("b", 101, true, {"Panel"}), Item("c", 50, true, {"HomeBanner"})};
  struct Case {
    const char* name;
    std::shared_ptr<BaseStoreFilter> filter;
    std::vector<std::string> kept;
  };
  // The amount limit is exclusive: with 100 the item holding exactly 100 is dropped and 101 stays,
  // while 49 lets 50 through. For locations one match is enough, so "a" passes the home banner
  // filter although that name is second in its list.
  const std::vector<Case> cases{
      {"offers", std::make_shared<IsOfferFilter>(true), {"b", "c"}},
      {"standard", std::make_shared<IsOfferFilter>(false), {"a"}},
      {"home banner",
       std::make_shared<LocationStoreFilter>(StorePlacement::HomeBanner),
       {"a", "c"}},
      {"panel", std::make_shared<LocationStoreFilter>(StorePlacement::Panel), {"b"}},
      {"no location", std::make_shared<LocationStoreFilter>(StorePlacement::AdHocEnergy), {}},
      {"more than 100", std::make_shared<MinHardCurrencyFilter>(100), {"b"}},
      {"more than 49", std::make_shared<MinHardCurrencyFilter>(49), {"a", "b", "c"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Ids(c.filter->Apply(items)), c.kept) << c.name;
}

TEST(StoreFilters, ConfigurationFiltersDropHardCurrencyPacks) {
  const StoreItems items{VirtualStoreItem::Create(Pack("hc", "HC", 10, "CR", 5))};
  // Create answers null for a pack it refuses, and the filters drop null entries, so without this
  // check the two empty results below could come from a missing item.
  ASSERT_NE(items[0], nullptr);
  // An item without a configuration is not taken for a standard one: it is dropped even when the
  // filter asks for items that are no offers.
  EXPECT_TRUE(IsOfferFilter(false).Apply(items).empty());
  EXPECT_TRUE(LocationStoreFilter(StorePlacement::Shop).Apply(items).empty());
  // The amount filter keeps the same item, so it has to work from the reward and not from
  // Config(), which throws here. The reward of 10 is above the limit of 9.
  EXPECT_EQ(MinHardCurrencyFilter(9).Apply(items).size(), 1u);
  EXPECT_THROW(items[0]->Config(), std::logic_error);
}

TEST(SortByAmountAscendant, SortsByRewardWithAbsentItemsLast) {
  // Null entries stand at the front and in the middle, so the sort has to move them past the real
  // items and not merely leave them where they were.
  StoreItems items{nullptr, Item("big", 500), Item("small", 10), nullptr, Item("mid", 100)};
  SortByAmountAscendant().Sort(items);
  EXPECT_EQ(Ids(items), (std::vector<std::string>{"small", "mid", "big", "null", "null"}));
  const SortByAmountAscendant sorter;
  // Equal elements, two nulls included, must compare as 0. A sort needs a consistent ordering, and
  // an element that came before itself would break it.
  EXPECT_EQ(sorter.Compare(nullptr, nullptr), 0);
  EXPECT_EQ(sorter.Compare(items[0].get(), items[0].get()), 0);
}

// Rolls the values it is given, in order.
class ScriptedRandom final : public IStoreRandom {
 public:
  explicit ScriptedRandom(std::vector<int32_t> values) : values_(std::move(values)) {}
  // The upper bound is ignored, so the script must hold values already in range. Drawing more
  // often than scripted makes at() throw std::out_of_range, which fails the test instead of
  // reading past the end.
  int32_t Next(int32_t) override { return values_.at(next_++); }

 private:
  std::vector<int32_t> values_;
  size_t next_ = 0;
};

// Builds a marketing block that holds location probabilities and leaves the rest at its defaults.
// Probabilities are fractions, so 0.5 stands for half of the rolls.
ParsedPlayFabStoreConfig Marketing(std::vector<std::pair<std::string, float>> locations) {
  ParsedPlayFabStoreConfig config;
  for (auto& [id, probability] : locations) {
    config.Metadata.LocationsConfig.push_back({id, probability});
  }
  return config;
}

TEST(StoreOffersHelper, HalfProbabilityShowsTheOfferForRollsBelowFifty) {
  std::vector<int32_t> rolls;
  for (int32_t i = 0; i < 100; ++i) rolls.push_back(i);
  StoreOffersHelper offers(Marketing({{"AdHocEnergy", 0.5f}}));
  // Initialize already draws the first roll, so the loop reads the value 0 before it calls
  // NextRandom for the first time.
  offers.Initialize(StorePlacement::AdHocEnergy, std::make_shared<ScriptedRandom>(rolls));
  for (int32_t roll = 0; roll < 100; ++roll) {
    // The roll is checked first and ends the test on a mismatch, because the offer comparison
    // after it means something only while script and loop are in step.
    ASSERT_EQ(offers.CurrentValue(StorePlacement::AdHocEnergy), roll);
    EXPECT_EQ(offers.IsCurrentOfferEnabled(StorePlacement::AdHocEnergy), roll < 50) << roll;
    // The script has 100 values and Initialize used one, which leaves 99 draws. Another draw after
    // roll 99 would throw.
    if (roll < 99) offers.NextRandom(StorePlacement::AdHocEnergy);
  }
}

TEST(StoreOffersHelper, EdgeProbabilitiesAndMissingConfiguration) {
  StoreOffersHelper offers(Marketing({{"AdHocPremium", 0.0f}, {"AdHocBoxedGacha", 1.0f}}));
  // Before Initialize a placement has no roll, and asking for its offer answers false instead of
  // failing.
  EXPECT_FALSE(offers.IsInitialized(StorePlacement::AdHocPremium));
  EXPECT_FALSE(offers.IsCurrentOfferEnabled(StorePlacement::AdHocPremium));
  // Each roll is the one most likely to expose a wrong comparison. The lowest roll, 0, would pass
  // for a probability of 0 if the limit were inclusive; the highest, 99, must still pass for a
  // probability of 1.
  offers.Initialize(StorePlacement::AdHocPremium,
                    std::make_shared<ScriptedRandom>(std::vector<int32_t>{0}));
  offers.Initialize(StorePlacement::AdHocBoxedGacha,
                    std::make_shared<ScriptedRandom>(std::vector<int32_t>{99}));
  // Roll 0 would show the offer at a probability such as 0.5, so a refusal for this placement can
  // only come from its absence in the marketing block.
  offers.Initialize(StorePlacement::AdHocEnergy,
                    std::make_shared<ScriptedRandom>(std::vector<int32_t>{0}));
  EXPECT_TRUE(offers.IsInitialized(StorePlacement::AdHocPremium));
  EXPECT_FALSE(offers.IsCurrentOfferEnabled(StorePlacement::AdHocPremium));    // 0 never
  EXPECT_TRUE(offers.IsCurrentOfferEnabled(StorePlacement::AdHocBoxedGacha));  // 1 always
  // A placement the marketing block does not configure shows no offer.
  EXPECT_FALSE(offers.IsCurrentOfferEnabled(StorePlacement::AdHocEnergy));
  // The same limit without a helper object: 0.5 of 100 is 50, so 49 is inside and 50 is not.
  EXPECT_TRUE(StoreOffersHelper::IsInsideWeight(0.5f, 49));
  EXPECT_FALSE(StoreOffersHelper::IsInsideWeight(0.5f, 50));
}

TEST(StoreOffersHelper, TheSameSeedRollsTheSameOffers) {
  // Each call builds a new helper and a new generator, so no state passes from one run to the
  // next. The first of the 20 values comes from Initialize, and the draw after the last one is
  // discarded.
  auto run = [](uint32_t seed) {
    StoreOffersHelper offers(Marketing({{"Shop", 0.3f}}));
    offers.Initialize(StorePlacement::Shop, std::make_shared<SeededStoreRandom>(seed));
    std::vector<int32_t> rolls;
    for (int i = 0; i < 20; ++i) {
      rolls.push_back(*offers.CurrentValue(StorePlacement::Shop));
      offers.NextRandom(StorePlacement::Shop);
    }
    return rolls;
  };
  const std::vector<int32_t> first = run(42);
  EXPECT_EQ(first, run(42));
  // Another seed must give another sequence, otherwise a generator that ignored its seed would
  // pass the comparison above.
  EXPECT_NE(first, run(43));
  for (int32_t roll : first) EXPECT_TRUE(roll >= 0 && roll < 100) << roll;
}

// Only the custom data varies between callers. The other fields are valid, so when Create refuses
// the item, the custom data is the cause.
sdk::backend::StoreItem StoreItemWith(sdk::backend::Json customData) {
  sdk::backend::StoreItem item;
  item.ItemId = "starter_pack";
  item.CustomData = std::move(customData);
  item.DisplayPosition = 3;
  item.RealCurrencyPrices["RM"] = 499;
  return item;
}

TEST(PlayFabStoreConfig, ReadsTheItemConfigurationAndSkipsWhatCannotBeRead) {
  const std::string text =
      R"({"Locations":[{"Id":"Shop","PanelConfig":{"Weight":3}}],"Offer":{"IsOffer":true,)"
      R"("AddedValue":0.5},"IconId":"icon_a","Stock":{"IsUnlimited":false,"StockCount":2}})";
  // The custom data may arrive as a JSON string that holds the text or as an object already
  // parsed. Both forms must read into the same configuration.
  for (const sdk::backend::Json& data :
       {sdk::backend::Json(text), sdk::backend::Json::parse(text)}) {
    auto config = PlayFabStoreConfig::Factory::Create(StoreItemWith(data));
    ASSERT_TRUE(config.has_value());
    EXPECT_EQ(config->ItemId, "starter_pack");
    EXPECT_EQ(config->DisplayPosition, 3u);
    EXPECT_EQ(config->RealCurrencyPrices.at("RM"), 499u);
    ASSERT_EQ(config->CustomData.Locations.size(), 1u);
    EXPECT_EQ(config->CustomData.Locations[0].PanelConfig.Weight, 3);
    EXPECT_TRUE(config->CustomData.Offer.IsOffer);
    EXPECT_EQ(config->CustomData.Stock.StockCount, 2);
  }
  // In order: a null value, text that does not parse, a bare number, a string where a boolean
  // belongs, and a count too large for 32 bits, which is refused instead of being cut down. One
  // unreadable field is enough to refuse the whole item.
  for (const sdk::backend::Json& bad :
       {sdk::backend::Json(), sdk::backend::Json("{not json"), sdk::backend::Json(12),
        sdk::backend::Json(R"({"Offer":{"IsOffer":"yes"}})"),
        sdk::backend::Json(R"({"Stock":{"StockCount":5000000000}})")}) {
    EXPECT_FALSE(PlayFabStoreConfig::Factory::Create(StoreItemWith(bad)).has_value()) << bad.dump();
  }
}

TEST(ParsedPlayFabStoreConfigFactory, UnreadableMetadataGivesTheDefaultBlock) {
  sdk::backend::StoreMarketingModel marketing;
  marketing.Description = "d";
  marketing.DisplayName = "n";
  marketing.Metadata = R"({"LocationsConfig":[{"Id":"Shop","ShowOfferProbability":0.25}]})";
  ParsedPlayFabStoreConfig parsed = ParsedPlayFabStoreConfigFactory::Create(marketing);
  EXPECT_EQ(parsed.DisplayName, "n");
  ASSERT_EQ(parsed.Metadata.LocationsConfig.size(), 1u);
  EXPECT_FLOAT_EQ(parsed.Metadata.LocationsConfig[0].ShowOfferProbability, 0.25f);
  // The first text is cut off and does not parse; the second is valid JSON with a string where the
  // list belongs.
  for (const char* bad : {"[1,2", R"({"LocationsConfig":"x"})"}) {
    marketing.Metadata = bad;
    parsed = ParsedPlayFabStoreConfigFactory::Create(marketing);
    // The description in the input is still "d", so an empty one shows that the whole block falls
    // back to its defaults and not just the metadata.
    EXPECT_TRUE(parsed.Description.empty()) << bad;
    EXPECT_TRUE(parsed.Metadata.LocationsConfig.empty()) << bad;
  }
}

TEST(VirtualStoreItem, MapsThePackAndRefusesPacksThatDoNotHoldUp) {
  auto item = VirtualStoreItem::Create(Pack("hc_small", "HC", 100, "CR", 1.5f));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->Id(), "hc_small");
  EXPECT_EQ(item->IconId(), "hc_small");
  EXPECT_EQ(item->Type(), "HC");
  EXPECT_EQ(item->CurrencyCode(), "CR");
  // The price is written without trailing zeros: 1.5, not 1.50.
  EXPECT_EQ(item->CostText(), "1.5");
  EXPECT_EQ(item->Reward(), 100);
  EXPECT_FALSE(item->IsOffer());
  EXPECT_EQ(item->ConsumptionType(), ConsumptionTypeEnum::NonConsumable);
  struct Case {
    const char* name;
    Server::ShopCurrencyPackData pack;
  };
  // Each pack departs in one point from a valid one, 10 HC for 5 CR. The price 3e9 is above
  // 2147483647, the largest 32-bit signed value. NaN needs its own case because comparisons such
  // as price < 0 are false for it.
  const std::vector<Case> bad{
      {"negative price", Pack("p", "HC", 10, "CR", -5)},
      {"unknown price currency", Pack("p", "HC", 10, "GOLD", 5)},
      {"unknown content", Pack("p", "XX", 10, "CR", 5)},
      {"no content", Pack("p", "HC", 0, "CR", 5)},
      {"price past any balance", Pack("p", "HC", 10, "CR", 3e9f)},
      {"not a number", Pack("p", "HC", 10, "CR", std::numeric_limits<float>::quiet_NaN())},
  };
  for (const Case& c : bad) EXPECT_EQ(VirtualStoreItem::Create(c.pack), nullptr) << c.name;
}

// The packs go in through the shared title cache and the result comes out through screen_, where
// the store publishes its items by currency.
class CustomStoreTest : public ::testing::Test {
 protected:
  // The title cache lives in the global locator and outlasts the fixture, so it is cleared here to
  // keep one test's packs out of the next.
  void TearDown() override { UniqueInstanceLocator::ClearAll(); }
  // Repositories hand their promises back a frame after they settle.
  engine::TestEngine engine_;
  // Replaces the whole pack list. The store picks it up in Init, so a change made afterwards shows
  // only once Init is called again.
  void SetPacks(std::vector<Server::ShopCurrencyPackData> packs) {
    UniqueInstanceLocator::GetClass<DS_Cache_Title_Store>()->shopPackages = std::move(packs);
  }
  // Must stay above service_, whose initializer hands this pointer to the StoreBuilder: members
  // are initialised in declaration order.
  std::shared_ptr<DS_StoreScreenItemsByCurrencyType> screen_ =
      std::make_shared<DS_StoreScreenItemsByCurrencyType>();
  StoreService service_{std::make_shared<StoreBuilder>(screen_),
                        std::make_shared<StoreItemBuilder>()};
};

TEST_F(CustomStoreTest, KeepsItsOwnCurrencyPacksSortedAndSkipsBadOnes) {
  // The store is chosen by what a pack costs, not by what it contains: cr_pack contains HC but is
  // paid in CR, so it stays out. Of the four paid in HC, one has a negative price and one unknown
  // content, which leaves rewards 300 and 30, sorted to 30, 300.
  SetPacks({Pack("hc_big", "EN", 300, "HC", 90), Pack("cr_pack", "HC", 100, "CR", 25000),
            Pack("bad_price", "EN", 5, "HC", -1), Pack("bad_currency", "ZZ", 5, "HC", 1),
            Pack("hc_small", "EN", 30, "HC", 30)});
  auto store = service_.GetStore("MAIN_CATALOG", "HC", "");
  // The same three arguments give the same store object until the service is reset.
  EXPECT_EQ(store, service_.GetStore("MAIN_CATALOG", "HC", ""));
  EXPECT_EQ(store->State(), StoreState::RetrievingItems);
  bool done = false;
  store->Init().OnSuccess([&] { done = true; });
  // The engine is not stepped in between, so the promise has to be settled by the time the
  // callback is attached.
  EXPECT_TRUE(done);
  EXPECT_EQ(store->State(), StoreState::Ready);
  EXPECT_EQ(Ids(screen_->Get().at("HC")), (std::vector<std::string>{"hc_small", "hc_big"}));
  // Initialised again, the store replaces its published entry.
  SetPacks({Pack("only", "EN", 1, "HC", 1)});
  store->Init();
  EXPECT_EQ(Ids(screen_->Get().at("HC")), (std::vector<std::string>{"only"}));
  service_.Reset();
  // The old store is still held here, so its address cannot be reused and a different pointer
  // proves that a new store was made.
  EXPECT_NE(store, service_.GetStore("MAIN_CATALOG", "HC", ""));
}

TEST(RealMoneyStore, SelectsTheBundlesOfTheListedItemsInListingOrder) {
  sdk::backend::GetStoreItemsResult listing;
  for (const char* id : {"b", "a", "missing"}) {
    sdk::backend::StoreItem item;
    item.ItemId = id;
    listing.Store.push_back(item);
  }
  // The bundles are ordered differently from the listing, and "a" occurs twice.
  std::vector<Server::CatalogBundle> bundles(3);
  bundles[0].itemId = "a";
  bundles[1].itemId = "b";
  bundles[2].itemId = "a";
  std::vector<std::string> picked;
  // The listing sets the order: "b" picks the second bundle, "a" then picks the first and third,
  // and "missing" picks none without an error.
  for (const auto& bundle : RealMoneyStore::SelectBundles(listing, bundles)) {
    picked.push_back(bundle.itemId);
  }
  EXPECT_EQ(picked, (std::vector<std::string>{"b", "a", "a"}));
}

}  // namespace
}  // namespace zq
