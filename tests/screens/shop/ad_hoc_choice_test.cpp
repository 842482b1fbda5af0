// The ad-hoc offer's choice of packs: the right one placed where the shortage happened (the
// offer variant when the placement's roll says so), the left one a plain pack granting more than
// the price, and the caller's flag that keeps the roll for the same payment.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "screens/shop/ad_hoc_shop_popup.h"

namespace zq {
namespace {

class Item final : public IPurchasableStoreItem {
 public:
  Item(std::string id, int32_t reward, bool offer, std::vector<std::string> locations)
      : id_(std::move(id)), reward_(reward) {
    config_.CustomData.Offer.IsOffer = offer;
    for (auto& l : locations) {
      StoreItemLocations entry;
      entry.Id = std::move(l);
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
  bool HasConfig() const override { return true; }
  const PlayFabStoreConfig& Config() const override { return config_; }
  ConsumptionTypeEnum ConsumptionType() const override { return ConsumptionTypeEnum::Consumable; }

 private:
  std::string id_;
  int32_t reward_;
  PlayFabStoreConfig config_;
  Promise<> promise_;
};

// Rolls the values it is given, in order.
class ScriptedRandom final : public IStoreRandom {
 public:
  explicit ScriptedRandom(std::deque<int32_t> values) : values_(std::move(values)) {}
  int32_t Next(int32_t) override {
    ++rolls;
    const int32_t v = values_.front();
    values_.pop_front();
    return v;
  }
  int rolls = 0;

 private:
  std::deque<int32_t> values_;
};

class AdHocChoiceTest : public ::testing::Test {
 protected:
  AdHocChoiceTest() : offers_(Marketing()) {}
  static ParsedPlayFabStoreConfig Marketing() {
    ParsedPlayFabStoreConfig m;
    m.Metadata.LocationsConfig.push_back({"AdHocEnergy", 0.5f});
    return m;
  }
  AdHocChoice Choose(bool& flag, int32_t minPrice) {
    return UC_ShowAdHocPopup::Choose(items_, &offers_, flag, minPrice, StorePlacement::AdHocEnergy,
                                     [this] { return random_; });
  }

  // Sorted by what they grant, as the store keeps them.
  static std::shared_ptr<IPurchasableStoreItem> Make(std::string id, int32_t reward, bool offer,
                                                     std::vector<std::string> locations) {
    return std::make_shared<Item>(std::move(id), reward, offer, std::move(locations));
  }
  StoreItems items_{Make("gems_small", 100, false, {"Shop", "AdHocEnergy"}),
                    Make("gems_medium", 550, false, {"Shop", "AdHocEnergy"}),
                    Make("energy_offer", 600, true, {"AdHocEnergy"})};
  std::shared_ptr<ScriptedRandom> random_ =
      std::make_shared<ScriptedRandom>(std::deque<int32_t>{10, 90, 20});
  StoreOffersHelper offers_;
};

TEST_F(AdHocChoiceTest, AnOfferRollPutsTheOfferOnTheRightAndAPlainPackAboveThePriceOnTheLeft) {
  bool flag = false;
  // 10 / 100 is below 0.5: the offer shows. 100 gems is exactly the price: not enough.
  const AdHocChoice choice = Choose(flag, 100);
  EXPECT_TRUE(flag);
  ASSERT_TRUE(choice.right);
  EXPECT_EQ(choice.right->Id(), "energy_offer");
  ASSERT_TRUE(choice.left);
  EXPECT_EQ(choice.left->Id(), "gems_medium");
  EXPECT_TRUE(choice.isOffer);
  EXPECT_EQ(choice.titleKey, "popup_adhoc_offer_shop_title");
  EXPECT_EQ(choice.messageKey, "popup_adhoc_offer_shop_description");
}

TEST_F(AdHocChoiceTest, TheSamePaymentKeepsItsRollAndANewOneRollsAgain) {
  bool flag = false;
  EXPECT_TRUE(Choose(flag, 30).isOffer);  // rolls 10
  // The flag kept: no new roll, the offer again.
  EXPECT_TRUE(Choose(flag, 30).isOffer);
  EXPECT_EQ(random_->rolls, 1);
  // A new payment (a new flag) rolls 90: the plain pack on the right, the plain texts.
  bool another = false;
  const AdHocChoice plain = Choose(another, 30);
  EXPECT_EQ(random_->rolls, 2);
  EXPECT_FALSE(plain.isOffer);
  ASSERT_TRUE(plain.right);
  EXPECT_EQ(plain.right->Id(), "gems_small");
  EXPECT_EQ(plain.titleKey, "popup_adhoc_shop_title");
  ASSERT_TRUE(plain.left);
  EXPECT_EQ(plain.left->Id(), "gems_small");
}

TEST_F(AdHocChoiceTest, NothingToOfferLeavesBothSidesEmptyWithThePlainTexts) {
  items_.clear();
  bool flag = false;
  const AdHocChoice choice = Choose(flag, 30);
  EXPECT_FALSE(choice.left);
  EXPECT_FALSE(choice.right);
  EXPECT_FALSE(choice.isOffer);
  EXPECT_EQ(choice.titleKey, "popup_adhoc_shop_title");
}

}  // namespace
}  // namespace zq
