// P_Shop: the shop, one of the five home screens (template "Shop_Screen" of bundle
// "home_scene"). Two sections of pack cards under a vertical scroll: the real-money packs (the
// real-money store's products placed in the shop that are not offers, template "ShopItem" of
// bundle "shop") and the hard-currency packs (the "HC" store's packs, template
// "HardCurrencyPack"), each in ascending order of what it grants, three to a row. A tap on a
// card runs that card's purchase (ShopPackPurchase).
//
// Above the sections, the store-pack panels (StorePackPanelsView): the featured pack, then the
// list; they are chosen again each time the screen begins to show.
//
// Setup initialises both stores first when the in-app purchase system is not initialised yet
// (UC_RealMoneyInitializeStore); a store that fails leaves its section empty (logged) and the
// next set-up tries again. Either way the screen reports its set-up, once.
//
//   shop->Setup([] { /* packs built */ });
//   shop->OnBeginShow(static_cast<int>(EShopSections::CoinsPacks));   // jumps to the section
//   shop->MoveToSection(static_cast<int>(EShopSections::DiamondsPacks)); // scrolls there
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "frame/pool/prefab_pool_helper.h"
#include "platform/engine/fields.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/label.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/scroll_rect.h"
#include "platform/tween/tween.h"
#include "screens/shop/shop_purchase_handling.h"
#include "screens/shop/store_pack_panels.h"
#include "store/stores/ap_base_currency_pack.h"
#include "ui/presenters/a_screen.h"

namespace zq {

class IIapSystem;
class IStoreService;

enum class EShopSections : int32_t { Top = 0, DiamondsPacks = 1, CoinsPacks = 2 };

class P_Shop : public AScreen {
 public:
  static constexpr float ScrollAnimationDuration = 0.2f;
  static constexpr const char* kBundle = "shop";
  static constexpr const char* kHardCurrencyTemplate = "HardCurrencyPack";
  // The card grid: three to a row, cards of 320 x 420 with 30 between them.
  static constexpr int kColumns = 3;
  static constexpr float kCardWidth = 320.f;
  static constexpr float kCardHeight = 420.f;
  static constexpr float kGap = 30.f;
  static constexpr float kSectionTitleHeight = 110.f;

  static void DescribeFields(engine::FieldList<P_Shop>& f) {
    DescribeScreenFields(f);
    f.Add("scrollRect", &P_Shop::scrollRect)
        .Add("scrollContent", &P_Shop::scrollContent)
        .Add("packContainer", &P_Shop::packContainer)
        .Add("diamondsTitle", &P_Shop::diamondsTitle)
        .Add("coinsTitle", &P_Shop::coinsTitle)
        .Add("highPriorityContainer", &P_Shop::highPriorityContainer)
        .Add("panelContainer", &P_Shop::panelContainer);
  }

  void Setup(std::function<void()> pOnSetupCompleteCallback) override;
  void OnBeginShow(int pSectionIndex) override;
  void OnEndShow() override;
  void OnEndHide() override;
  void MoveToSection(int pSectionIndex) override;
  void OnSceneExit() override;

  // Where the content stands for a section: the first card's depth in the content, 0 for Top
  // and for a section without cards.
  float SectionPosition(EShopSections section) const;
  float ContentPosition() const;

  const std::vector<engine::Ref<AP_BaseCurrencyPack>>& RealMoneyPacks() const {
    return realMoneyPacks_;
  }
  const std::vector<engine::Ref<AP_BaseCurrencyPack>>& HardCurrencyPacks() const {
    return hardCurrencyPacks_;
  }

  // What the cards' purchases run on (the game's services unless a test sets its own).
  void SetPurchasePorts(std::shared_ptr<IShopPurchasePorts> ports) { ports_ = std::move(ports); }
  // The services the set-up reads (the project container's unless a test sets its own).
  void SetServices(std::shared_ptr<IIapSystem> iap, std::shared_ptr<IStoreService> stores);

  engine::Ref<engine::ScrollRect> scrollRect;
  engine::Ref<engine::RectTransform> scrollContent;
  engine::Ref<engine::GameObject> packContainer;
  engine::Ref<engine::Label> diamondsTitle;
  engine::Ref<engine::Label> coinsTitle;
  // The store-pack panels above the sections: the featured one, then the list.
  engine::Ref<engine::GameObject> highPriorityContainer;
  engine::Ref<engine::GameObject> panelContainer;

  const StorePackPanelsView& PackPanels() const { return packPanels_; }
  // The panels' presenter (the scene's unless a test sets its own).
  void SetPanelsPresenter(std::shared_ptr<StorePackPanelsPresenter> presenter) {
    panelsPresenter_ = std::move(presenter);
  }

 private:
  void RemovePacks();
  void BuildPacks(uint64_t setup);
  void BuildRealMoneyPacks(uint64_t setup, std::function<void()> then);
  void BuildHardCurrencyPacks(uint64_t setup, std::function<void()> then);
  void Complete(uint64_t setup);
  void Layout();
  void ScrollTo(float position, bool animated);
  void OnCardTapped(AP_BaseCurrencyPack* card, bool realMoney);
  std::shared_ptr<IIapSystem> Iap() const;
  std::shared_ptr<IStoreService> Stores() const;

  std::function<void()> onSetupComplete_;
  std::shared_ptr<PrefabPoolHelper<AP_BaseCurrencyPack>> hardCurrencyHelper_;
  std::shared_ptr<AP_BaseCurrencyPack> hardCurrencyTemplate_;
  std::shared_ptr<ShopPackLibrary> library_;
  std::vector<engine::Ref<AP_BaseCurrencyPack>> realMoneyPacks_;
  std::vector<engine::Ref<AP_BaseCurrencyPack>> hardCurrencyPacks_;
  std::shared_ptr<IShopPurchasePorts> ports_;
  std::shared_ptr<IIapSystem> iap_;
  std::shared_ptr<IStoreService> stores_;
  std::shared_ptr<StorePackPanelsPresenter> panelsPresenter_;
  StorePackPanelsView packPanels_;
  tween::Tween scroll_;
  uint64_t setup_ = 0;
};

}  // namespace zq
