// The shop screen's sections on its shipped template: opening at a section jumps the content to
// the section's first card at once, moving to one scrolls there in 0.2 s, and the top or a
// section without cards (no hard-currency packs here) is at 0.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/assets/uc_load_asset.h"
#include "frame/pool/object_pool.h"
#include "frame/pool/prefab_pool_helper.h"
#include "platform/engine/ui/rect_transform.h"
#include "screens/shop/p_shop.h"
#include "screens/shop/shop_components.h"
#include "store/stores/i_iap_system.h"
#include "tests/ui/shipped_ui_fixture.h"

namespace zq {
namespace {

// A real-money pack of the shop.
class ShopPack final : public IPurchasableStoreItem {
 public:
  explicit ShopPack(std::string id) : id_(std::move(id)) {}
  std::string Id() const override { return id_; }
  std::string IconId() const override { return id_; }
  std::string Type() const override { return "HC"; }
  std::string CurrencyCode() const override { return "EUR"; }
  std::string CostText() const override { return "1,99 €"; }
  float Cost() const override { return 1.99f; }
  int32_t Reward() const override { return 100; }
  Promise<>& Purchase() override { return promise_; }
  void ApplyBundle() override {}
  bool HasConfig() const override { return true; }
  const PlayFabStoreConfig& Config() const override { return config_; }
  ConsumptionTypeEnum ConsumptionType() const override { return ConsumptionTypeEnum::Consumable; }

 private:
  std::string id_;
  PlayFabStoreConfig config_;
  Promise<> promise_;
};

// An initialised purchase system holding fifteen packs, five rows: more than the screen shows (the
// filters are the shop's business).
class ReadyIap final : public IIapSystem {
 public:
  bool IsBusy() const override { return false; }
  void SetIsBusy(bool) override {}
  Promise<StoreItems>& Initialize(const std::vector<Server::CatalogBundle>&,
                                  const sdk::backend::GetStoreItemsResult&) override {
    return items_;
  }
  bool IsInitialized() const override { return true; }
  Promise<>& PurchaseItem(const std::string&) override { return purchase_; }
  void ConfirmPendingPurchase(const std::string&) override {}
  void ShowPendingPurchases() override {}
  StoreItems FilerItems(const std::vector<const BaseStoreFilter*>&) const override {
    StoreItems items;
    for (int i = 0; i < 15; ++i)
      items.push_back(std::make_shared<ShopPack>("gems_" + std::to_string(i)));
    return items;
  }
  ::zq::StoreOffersHelper* StoreOffersHelper() override { return nullptr; }
  ::zq::StorePrefabsInstanceHelper& StorePrefabsInstanceHelper() override { return helper_; }

 private:
  Promise<StoreItems> items_;
  Promise<> purchase_;
  ::zq::StorePrefabsInstanceHelper helper_;
};

class ShopSectionsTest : public testing::ShippedUiFixture {
 protected:
  void SetUp() override {
    ShippedUiFixture::SetUp();
    RegisterShopComponents();
    ObjectPool::Get<UC_LoadAsset>()
        ->LoadAsset<P_Shop>("home_scene", "Shop_Screen", LoadingAssetType::Synchronous)
        .OnSuccess([this](const std::shared_ptr<P_Shop>& prefab) { prefab_ = prefab; })
        .OnFail([](const ZqError& error) { ADD_FAILURE() << error.ToString(); });
    // The bundle is read through the web request system: a few frames.
    engine_.RunUntil([this] { return prefab_ != nullptr; }, 5.0);
    ASSERT_TRUE(prefab_);
    pool_.RegisterPrefab(prefab_.get());
    shop_ =
        pool_.GetNewInstance(&engine::CreateUiObject("Screens", nullptr)->GetGameObject(), false);
    ASSERT_NE(shop_, nullptr);
    shop_->SetServices(std::make_shared<ReadyIap>(), nullptr);
  }
  void TearDown() override {
    if (shop_) shop_->OnSceneExit();
    pool_.RecycleAllInstances();
    prefab_.reset();
    ShippedUiFixture::TearDown();
  }

  std::shared_ptr<P_Shop> prefab_;
  PrefabPoolHelper<P_Shop> pool_;
  P_Shop* shop_ = nullptr;
};

TEST_F(ShopSectionsTest, EachSectionStandsAtItsFirstCardAndOneWithoutCardsAtTheTop) {
  bool ready = false;
  shop_->Setup([&ready] { ready = true; });
  ASSERT_TRUE(engine_.RunUntil([&] { return ready; }, 5.0));
  ASSERT_EQ(shop_->RealMoneyPacks().size(), 15u);
  ASSERT_TRUE(shop_->HardCurrencyPacks().empty());
  // No pack panels: the real-money title under the top gap, its cards under the title.
  const float diamonds = P_Shop::kGap + P_Shop::kSectionTitleHeight;
  // The fourth card starts a second row.
  auto* fourth = shop_->RealMoneyPacks()[3]->GetComponent<engine::RectTransform>();
  EXPECT_FLOAT_EQ(fourth->AnchoredPosition().y, -(diamonds + P_Shop::kCardHeight + P_Shop::kGap));

  struct Case {
    EShopSections section;
    float position;
  };
  for (const Case& c : {Case{EShopSections::DiamondsPacks, diamonds},
                        Case{EShopSections::CoinsPacks, 0.f}, Case{EShopSections::Top, 0.f}}) {
    SCOPED_TRACE(static_cast<int>(c.section));
    EXPECT_FLOAT_EQ(shop_->SectionPosition(c.section), c.position);
    // Opening at the section jumps there at once.
    shop_->OnBeginShow(static_cast<int>(c.section));
    EXPECT_FLOAT_EQ(shop_->ContentPosition(), c.position);
  }
  // Moving to a section scrolls there, not at once (the scroll view keeps the content within its
  // bounds: five rows reach below the screen).
  shop_->MoveToSection(static_cast<int>(EShopSections::DiamondsPacks));
  engine_.RunFrames(1);
  EXPECT_LT(shop_->ContentPosition(), diamonds);
  engine_.RunFor(P_Shop::ScrollAnimationDuration + 0.1);
  EXPECT_FLOAT_EQ(shop_->ContentPosition(), diamonds);
}

}  // namespace
}  // namespace zq
