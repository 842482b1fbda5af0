/*
 * Builds the shop screen's two sections of pack cards, lays them out under the store-pack panels,
 * scrolls between them and hands taps to the purchase flow. A set-up is a chain of callbacks: the
 * stores are made ready, the picture library loads, the real-money cards are built, then the
 * hard-currency ones, and last the screen is laid out and the caller told. The counter setup_ ties
 * the chain together: each link carries the number it started with and stops once a newer set-up
 * or a scene exit has raised it. A missing service, library or template shortens the result but
 * lets the chain reach its end.
 */
#include "screens/shop/p_shop.h"

#include <cmath>
#include <utility>

#include "analytics/tracking/i_send_screen_tracking_event_command.h"
#include "backend/assets/uc_load_asset.h"
#include "frame/locator/containers.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "frame/telemetry/i_telemetry_user_state.h"
#include "screens/shop/shop_purchase_ports.h"
#include "screens/shop/shop_ui.h"
#include "screens/shop/uc_real_money_initialize_store.h"
#include "store/packs/store_pack_outputs.h"
#include "store/stores/base_store_filter.h"
#include "store/stores/ds_store_screen_items_by_currency_type.h"
#include "store/stores/i_iap_system.h"
#include "store/stores/store_service.h"

namespace zq {

namespace {

// A stable name a scripted run can tap: "Buy_<pack id>".
void NameBuyButton(AP_BaseCurrencyPack& card) {
  if (card.purchaseButton && card.Item()) {
    card.purchaseButton->GetGameObject().SetName("Buy_" + card.Item()->Id());
  }
}

}  // namespace

// A null argument puts that service back on the container lookup, since Iap() and Stores() test
// the pointer at each call.
void P_Shop::SetServices(std::shared_ptr<IIapSystem> iap, std::shared_ptr<IStoreService> stores) {
  iap_ = std::move(iap);
  stores_ = std::move(stores);
}

// Resolved anew at each call and possibly null, so callers check the result and keep it in a local
// for as long as they need it.
std::shared_ptr<IIapSystem> P_Shop::Iap() const {
  return iap_ ? iap_ : Containers::TryResolve<IIapSystem>();
}

std::shared_ptr<IStoreService> P_Shop::Stores() const {
  return stores_ ? stores_ : Containers::TryResolve<IStoreService>();
}

// Starting again before an earlier set-up has finished replaces its callback, so the earlier
// caller is not told; only the latest set-up reports.
void P_Shop::Setup(std::function<void()> pOnSetupCompleteCallback) {
  onSetupComplete_ = std::move(pOnSetupCompleteCallback);
  // The number is raised before anything else is touched, so callbacks still pending from the
  // previous set-up no longer match and cannot add cards to the new lists.
  const uint64_t setup = ++setup_;
  RemovePacks();
  shop::SetText(diamondsTitle, shop::Text("shop_section_real_money"));
  shop::SetText(coinsTitle, shop::Text("shop_section_hard_currency"));
  std::shared_ptr<StorePackPanelsPresenter> panels =
      panelsPresenter_ ? panelsPresenter_ : Containers::TryResolve<StorePackPanelsPresenter>();
  engine::Ref<P_Shop> layout = this;
  // The view calls back into Layout because the panels' heights decide where both card sections
  // start.
  packPanels_.Configure(panelContainer.Get(), highPriorityContainer.Get(), std::move(panels),
                        [layout] {
                          if (layout) layout->Layout();
                        });
  std::shared_ptr<IIapSystem> iap = Iap();
  // With the system ready the cards are built at once. A missing system takes the longer path too,
  // and BuildRealMoneyPacks then logs it and moves on.
  if (iap && iap->IsInitialized()) {
    BuildPacks(setup);
    return;
  }
  engine::Ref<P_Shop> self = this;
  ObjectPool::Get<UC_RealMoneyInitializeStore>()
      ->Init(Stores())
      .OnSuccess([self, setup] {
        if (self) self->BuildPacks(setup);
      })
      .OnFail([self, setup](const ZqError& error) {
        // The shop opens with what it has; the next set-up starts the stores again.
        LoggerUtil::LogError(LoggerTags::Shop, "The shop opens without every store: {0}",
                             error.ToString());
        if (self) self->BuildPacks(setup);
      });
}

// Gives each card back to whoever made it and leaves both lists empty. Hard-currency cards belong
// to this screen's own helper and go back together; real-money cards come from helpers owned by
// the purchase system, so only those held here are looked up and returned.
void P_Shop::RemovePacks() {
  if (hardCurrencyHelper_) {
    hardCurrencyHelper_->RecycleAllInstances();
    hardCurrencyHelper_.reset();
  }
  std::shared_ptr<IIapSystem> iap = Iap();
  for (const engine::Ref<AP_BaseCurrencyPack>& view : realMoneyPacks_) {
    AP_BaseCurrencyPack* card = view.Get();
    if (!card) continue;
    bool recycled = false;
    if (iap) {
      for (auto* helper : {&iap->StorePrefabsInstanceHelper().AdHocStandard(),
                           &iap->StorePrefabsInstanceHelper().AdHocOffer()}) {
        for (const auto& made : helper->GetAllInstances()) {
          if (made.Get() == card) {
            helper->RecycleInstance(card);
            recycled = true;
            // Leaves the loop right after the recycle, so the helper's instances are not walked
            // any further once one has been returned.
            break;
          }
        }
        if (recycled) break;
      }
    }
    // Reached when neither helper lists the card, or when no purchase system can be resolved: the
    // card then recycles itself.
    if (!recycled) card->ForceRecycle();
  }
  realMoneyPacks_.clear();
  hardCurrencyPacks_.clear();
}

void P_Shop::BuildPacks(uint64_t setup) {
  if (setup != setup_) return;
  engine::Ref<P_Shop> self = this;
  // The library is kept across set-ups and asked for again only while it is null. It is requested
  // synchronously because the card builders read library_ as they go; without it the cards are
  // still built, but SetImages is not called.
  if (!library_) {
    ObjectPool::Get<UC_LoadAsset>()
        ->LoadAsset<ShopPackLibrary>(ShopPackLibrary::kBundle, ShopPackLibrary::kAsset,
                                     LoadingAssetType::Synchronous)
        .OnSuccess([self](const std::shared_ptr<ShopPackLibrary>& library) {
          if (self) self->library_ = library;
        })
        .OnFail([](const ZqError& error) {
          LoggerUtil::LogError(LoggerTags::Shop, "The pack pictures did not load: {0}",
                               error.ToString());
        });
  }
  // The sections are built one after the other, each calling the next through its continuation, so
  // Complete counts and places both lists when they are final.
  BuildRealMoneyPacks(setup, [self, setup] {
    if (!self || setup != self->setup_) return;
    self->BuildHardCurrencyPacks(setup, [self, setup] {
      if (self) self->Complete(setup);
    });
  });
}

void P_Shop::BuildRealMoneyPacks(uint64_t setup, std::function<void()> then) {
  std::shared_ptr<IIapSystem> iap = Iap();
  if (!iap) {
    LoggerUtil::LogError(LoggerTags::Shop, "No in-app purchase system: no real-money packs");
    then();
    return;
  }
  engine::Ref<P_Shop> self = this;
  // The callback holds iap itself, which keeps the purchase system alive until the helper is
  // ready. If the screen has gone or a newer set-up has begun, it returns without calling then,
  // which ends the old chain quietly.
  iap->StorePrefabsInstanceHelper().Initialize([self, setup, iap, then] {
    if (!self || setup != self->setup_) return;
    LocationStoreFilter inShop(StorePlacement::Shop);
    IsOfferFilter notOffer(false);
    for (const auto& item : iap->FilerItems({&inShop, &notOffer})) {
      AP_BaseCurrencyPack* card =
          iap->StorePrefabsInstanceHelper().Create(item, self->packContainer.Get());
      // An item that gets no card is passed over, and the others are still shown.
      if (!card) continue;
      if (self->library_) card->SetImages(self->library_->Get(item->IconId()));
      NameBuyButton(*card);
      card->OnPurchaseClicked.Add([self](AP_BaseCurrencyPack* tapped) {
        if (self) self->OnCardTapped(tapped, true);
      });
      self->realMoneyPacks_.emplace_back(card);
    }
    then();
  });
}

void P_Shop::BuildHardCurrencyPacks(uint64_t setup, std::function<void()> then) {
  // Each set-up starts with a new helper, RemovePacks having recycled the previous one's cards and
  // dropped it.
  hardCurrencyHelper_ = std::make_shared<PrefabPoolHelper<AP_BaseCurrencyPack>>();
  auto lists = Containers::TryResolve<IDS_StoreScreenItemsByCurrencyType>();
  StoreItems items;
  if (lists) {
    auto found = lists->Get().find("HC");
    if (found != lists->Get().end()) items = found->second;
  }
  // An absent list service, an absent "HC" list and an empty one all end here. The continuation
  // still runs, so the set-up completes with this section empty.
  if (items.empty()) {
    LoggerUtil::Log(LoggerTags::Shop, "No hard-currency packs to show");
    then();
    return;
  }
  engine::Ref<P_Shop> self = this;
  // Shared by the cached template and the fresh load. It captures the items by value, so they
  // outlive this method if the load settles later.
  auto build = [self, setup, items, then](const std::shared_ptr<AP_BaseCurrencyPack>& prefab) {
    if (!self || setup != self->setup_ || !self->hardCurrencyHelper_) return;
    // The helper is given only a raw pointer, so this member keeps the prefab alive while cards
    // are made from it. On the cached path prefab refers to this very member, and the assignment
    // changes nothing.
    self->hardCurrencyTemplate_ = prefab;
    self->hardCurrencyHelper_->RegisterPrefab(prefab.get());
    for (const auto& item : items) {
      AP_BaseCurrencyPack* card =
          self->hardCurrencyHelper_->GetNewInstance(self->packContainer.Get(), false);
      // One template serves all the items here, so a null instance ends the loop instead of
      // skipping one item; the cards already made stay.
      if (!card) break;
      // Comes before NameBuyButton, which does nothing while the card has no item.
      card->SetInfo(item);
      if (self->library_) card->SetImages(self->library_->Get(item->IconId()));
      NameBuyButton(*card);
      card->OnPurchaseClicked.Add([self](AP_BaseCurrencyPack* tapped) {
        if (self) self->OnCardTapped(tapped, false);
      });
      self->hardCurrencyPacks_.emplace_back(card);
    }
    then();
  };
  if (hardCurrencyTemplate_) {
    build(hardCurrencyTemplate_);
    return;
  }
  ObjectPool::Get<UC_LoadAsset>()
      ->LoadAsset<AP_BaseCurrencyPack>(kBundle, kHardCurrencyTemplate,
                                       LoadingAssetType::Synchronous)
      .OnSuccess([build](const std::shared_ptr<AP_BaseCurrencyPack>& prefab) { build(prefab); })
      .OnFail([then](const ZqError& error) {
        LoggerUtil::LogError(LoggerTags::Shop, "The hard-currency pack card did not load: {0}",
                             error.ToString());
        // No set-up check is needed before going on: Complete compares the number itself.
        then();
      });
}

void P_Shop::Complete(uint64_t setup) {
  if (setup != setup_) return;
  // The stores' listings have come: the panels are chosen again (a showing that began before
  // had none to choose from).
  if (auto panels = Containers::TryResolve<IUC_UpdateStorePackPanels>()) panels->Update();
  // Follows the panels' update, as it reads their heights.
  Layout();
  LoggerUtil::Log(LoggerTags::Shop, "Shop set up: {0} real-money and {1} hard-currency packs",
                  realMoneyPacks_.size(), hardCurrencyPacks_.size());
  // The callback is moved out and the member cleared before the call, so it runs once, and a
  // callback that starts another Setup does not have its new callback wiped afterwards.
  if (auto callback = std::move(onSetupComplete_)) {
    onSetupComplete_ = nullptr;
    callback();
  }
}

// Positions are measured from the top edge, so y is a cursor that starts at -30 and grows more
// negative. It can run again at any time, since it recomputes everything from the current lists
// and heights.
void P_Shop::Layout() {
  // Top-down from the content's top edge: the pack panels, then each section's title and its
  // cards three to a row.
  float y = -kGap;
  auto placeContainer = [&](const engine::Ref<engine::GameObject>& container, float height) {
    if (!container) return;
    if (auto* rect = container->GetComponent<engine::RectTransform>()) {
      rect->SetAnchoredPosition({0.f, y});
      engine::Vector2 size = rect->SizeDelta();
      size.y = height;
      rect->SetSizeDelta(size);
    }
    // A container that is inactive or has no height takes no room. A visible one of height 200
    // moves the cursor from -30 to -260.
    if (height > 0.f && container->ActiveSelf()) y -= height + kGap;
  };
  placeContainer(highPriorityContainer, packPanels_.HighPriorityHeight());
  placeContainer(panelContainer, packPanels_.PanelsHeight());
  auto place = [&](const engine::Ref<engine::Label>& title,
                   const std::vector<engine::Ref<AP_BaseCurrencyPack>>& cards) {
    if (title) {
      // The title's label sits on its ribbon, which moves with it.
      engine::GameObject* ribbon = title->GetGameObject().Parent();
      // When the title has no parent, or sits directly in the card container, the label itself is
      // moved and hidden; acting on the container would move or hide the cards with it.
      if (ribbon == nullptr || ribbon == packContainer.Get()) ribbon = &title->GetGameObject();
      ribbon->SetActive(!cards.empty());
      if (auto* rect = ribbon->GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition({0.f, y});
      }
    }
    // An empty section leaves the cursor alone, so the next one takes its place.
    if (cards.empty()) return;
    y -= kSectionTitleHeight;
    const float rowWidth = kColumns * kCardWidth + (kColumns - 1) * kGap;
    for (size_t i = 0; i < cards.size(); ++i) {
      AP_BaseCurrencyPack* card = cards[i].Get();
      if (!card) continue;
      auto* rect = card->GetComponent<engine::RectTransform>();
      if (!rect) continue;
      const int column = static_cast<int>(i % kColumns);
      const int row = static_cast<int>(i / kColumns);
      rect->SetAnchorMin({0.5f, 1.f});
      rect->SetAnchorMax({0.5f, 1.f});
      rect->SetPivot({0.5f, 1.f});
      rect->SetSizeDelta({kCardWidth, kCardHeight});
      // Three cards and two gaps make a row of 1020, which puts the columns' centres at -350, 0
      // and 350. Rows are 450 apart: with y at -140, the fourth card (index 3) lands in column 0
      // at -590.
      rect->SetAnchoredPosition({-rowWidth / 2.f + kCardWidth / 2.f + column * (kCardWidth + kGap),
                                 y - row * (kCardHeight + kGap)});
    }
    // Rounds up: 3 cards give (3 + 2) / 3 = 1 row, 4 give 2. Two rows then lower the cursor by 2 *
    // 450 + 30 = 930.
    const size_t rows = (cards.size() + kColumns - 1) / kColumns;
    y -= static_cast<float>(rows) * (kCardHeight + kGap) + kGap;
  };
  place(diamondsTitle, realMoneyPacks_);
  place(coinsTitle, hardCurrencyPacks_);
  if (scrollContent) {
    engine::Vector2 size = scrollContent->SizeDelta();
    // The cursor ends below zero, so its negative is the height that the content needs to hold
    // everything placed above.
    size.y = -y;
    scrollContent->SetSizeDelta(size);
  }
}

float P_Shop::SectionPosition(EShopSections section) const {
  const std::vector<engine::Ref<AP_BaseCurrencyPack>>* cards = nullptr;
  if (section == EShopSections::DiamondsPacks) cards = &realMoneyPacks_;
  if (section == EShopSections::CoinsPacks) cards = &hardCurrencyPacks_;
  if (cards == nullptr || cards->empty() || !cards->front()) return 0.f;
  auto* rect = cards->front()->GetComponent<engine::RectTransform>();
  // Cards lie at negative y while the content scrolls by a positive one, hence the absolute value:
  // a first card at -140 gives 140.
  return rect ? std::fabs(rect->AnchoredPosition().y) : 0.f;
}

float P_Shop::ContentPosition() const {
  return scrollContent ? scrollContent->AnchoredPosition().y : 0.f;
}

void P_Shop::ScrollTo(float position, bool animated) {
  if (!scrollContent) return;
  // A scroll still running would go on writing its own y over the new position, so it is stopped
  // for jumps and animations alike.
  if (scroll_.IsActive()) scroll_.Kill();
  if (!animated) {
    engine::Vector2 p = scrollContent->AnchoredPosition();
    p.y = position;
    scrollContent->SetAnchoredPosition(p);
    return;
  }
  engine::Ref<engine::RectTransform> content = scrollContent;
  scroll_ = tween::To([content] { return content ? content->AnchoredPosition().y : 0.f; },
                      [content](float y) {
                        if (!content) return;
                        engine::Vector2 p = content->AnchoredPosition();
                        p.y = y;
                        content->SetAnchoredPosition(p);
                      },
                      position, ScrollAnimationDuration);
}

void P_Shop::OnBeginShow(int pSectionIndex) {
  AScreen::OnBeginShow(pSectionIndex);
  // The panels are updated before the position is read, because a change in their height can move
  // the sections. An index other than those of the two card sections gives 0, the top.
  if (auto panels = Containers::TryResolve<IUC_UpdateStorePackPanels>()) panels->Update();
  ScrollTo(SectionPosition(static_cast<EShopSections>(pSectionIndex)), false);
  if (auto command = Containers::TryResolve<ISendScreenTrackingEventCommand>()) {
    command->Execute("Tienda", "");
  }
}

void P_Shop::OnEndShow() {
  if (auto userState = Containers::TryResolve<ITelemetryUserState>()) {
    userState->PlayerEnterOnStore();
  }
}

void P_Shop::OnEndHide() {
  AScreen::OnEndHide();
  if (scrollRect) scrollRect->StopMovement();
}

void P_Shop::MoveToSection(int pSectionIndex) {
  AScreen::MoveToSection(pSectionIndex);
  ScrollTo(SectionPosition(static_cast<EShopSections>(pSectionIndex)), true);
}

void P_Shop::OnSceneExit() {
  // Raised first, so that a load or store start still pending cannot build cards on a screen being
  // taken down. The cards then go back before the template they were made from is let go.
  ++setup_;
  if (scroll_.IsActive()) scroll_.Kill();
  packPanels_.Recycle();
  RemovePacks();
  hardCurrencyTemplate_.reset();
  AScreen::OnSceneExit();
}

void P_Shop::OnCardTapped(AP_BaseCurrencyPack* card, bool realMoney) {
  if (!card || !card->Item()) return;
  // The flow holds the item: the card may go back to the pool before the purchase ends.
  std::shared_ptr<IPurchasableStoreItem> item = card->Item();
  // Without ports set from outside, each tap gets its own object, which is handed over to the
  // purchase flow.
  std::shared_ptr<IShopPurchasePorts> ports =
      ports_ ? ports_ : std::make_shared<ShopPurchasePorts>();
  if (realMoney) {
    ShopPackPurchase::RealMoney(std::move(item), std::move(ports));
  } else {
    ShopPackPurchase::HardCurrency(std::move(item), std::move(ports));
  }
}

}  // namespace zq
