/*
 * Offers the player up to two store packs in a popup and starts the purchase of the one tapped.
 * The use case picks a left and a right pack, puts them with their texts into pooled parameters
 * and hands these to the UI manager; the popup then builds one card per pack. Either a card tap or
 * a close button ends the showing. Both send telemetry before closing, because closing clears the
 * packs that the event reports, and a purchase starts only after the popup has closed.
 */
#include "screens/shop/ad_hoc_shop_popup.h"

#include <chrono>
#include <utility>

#include "backend/assets/uc_load_asset.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "frame/telemetry/telemetry_events.h"
#include "frame/telemetry/telemetry_system.h"
#include "screens/shop/shop_purchase_handling.h"
#include "screens/shop/shop_purchase_ports.h"
#include "screens/shop/shop_ui.h"
#include "store/stores/base_store_filter.h"
#include "store/stores/i_iap_system.h"
#include "ui/manager/ui_manager.h"

namespace zq {

namespace {

using CloseListener = base::Callback<void()>;

std::shared_ptr<IPurchasableStoreItem> First(const StoreItems& items) {
  return items.empty() ? nullptr : items.front();
}

}  // namespace

// The flag belongs to the caller and spans several calls. The first call for a placement
// initializes its roll whatever the flag says; a repeat with the flag still true takes neither
// branch and keeps the roll; once the caller sets it back to false, the next call rolls again.
AdHocChoice UC_ShowAdHocPopup::Choose(const StoreItems& items, StoreOffersHelper* offers,
                                      bool& hasAlreadyRequestedSamePayment, int32_t minPrice,
                                      StorePlacement storePlacement, const MakeRandom& makeRandom) {
  if (offers && !offers->IsInitialized(storePlacement) && makeRandom) {
    offers->Initialize(storePlacement, makeRandom());
  } else if (offers && !hasAlreadyRequestedSamePayment) {
    // A new payment rolls again; the same payment keeps the roll it was shown with.
    offers->NextRandom(storePlacement);
  }
  hasAlreadyRequestedSamePayment = true;
  const bool rolledOffer = offers && offers->IsCurrentOfferEnabled(storePlacement);
  AdHocChoice choice;
  // The roll decides which kind of pack is looked for, and the first match in list order wins. If
  // nothing matches, the right side stays null; the other kind is not tried.
  choice.right =
      First(IsOfferFilter(rolledOffer).Apply(LocationStoreFilter(storePlacement).Apply(items)));
  // Taken from the pack found, not from the roll: a winning roll with no matching pack gives
  // false, and so the plain title and message.
  choice.isOffer = choice.right && choice.right->IsOffer();
  choice.left = First(IsOfferFilter(false).Apply(MinHardCurrencyFilter(minPrice).Apply(items)));
  choice.titleKey = choice.isOffer ? "popup_adhoc_offer_shop_title" : "popup_adhoc_shop_title";
  choice.messageKey =
      choice.isOffer ? "popup_adhoc_offer_shop_description" : "popup_adhoc_shop_description";
  return choice;
}

// Without a store system the item list is empty, so both choices are null and the popup is still
// shown, just without cards.
void UC_ShowAdHocPopup::Show(bool& hasAlreadyRequestedSamePayment, int32_t minPrice,
                             StorePlacement storePlacement) {
  auto iap = Containers::TryResolve<IIapSystem>();
  StoreItems items = iap ? iap->FilerItems({}) : StoreItems{};
  const AdHocChoice choice =
      Choose(items, iap ? iap->StoreOffersHelper() : nullptr, hasAlreadyRequestedSamePayment,
             minPrice, storePlacement, [] {
               // Runs only when the placement has no roll yet. The cast keeps the low 32 bits of
               // the clock count as the seed.
               const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
               return std::make_shared<SeededStoreRandom>(static_cast<uint32_t>(ticks));
             });
  LoggerUtil::Log(LoggerTags::Shop, "Packs offered at {0} for {1}: left {2}, right {3} ({4})",
                  StorePlacementName(storePlacement), minPrice,
                  choice.left ? choice.left->Id() : std::string("none"),
                  choice.right ? choice.right->Id() : std::string("none"),
                  choice.isOffer ? "offer" : "plain");
  UIManager* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>();
  if (!ui) {
    LoggerUtil::LogError(LoggerTags::Shop, "No UI manager to offer packs on");
    return;
  }
  auto params = ObjectPool::Get<AdHocShopPopupParams>();
  params->Origin = storePlacement;
  params->ItemLeft = choice.left;
  params->ItemRight = choice.right;
  params->Title = shop::Text(choice.titleKey);
  params->Message = shop::Text(choice.messageKey);
  // Empty but not null: the popup wires its close buttons only when a callback is set.
  params->CloseCallback = [] {};
  ui->Show(params);
}

// Returns null when the pack, the parent or the store system is missing, which leaves that side of
// the popup empty.
AP_BaseCurrencyPack* AdHocShopPopup::MakeCard(const std::shared_ptr<IPurchasableStoreItem>& item,
                                              engine::RectTransform* parent) {
  if (!item || !parent) return nullptr;
  auto iap = Containers::TryResolve<IIapSystem>();
  if (!iap) return nullptr;
  AP_BaseCurrencyPack* card =
      iap->StorePrefabsInstanceHelper().Create(item, &parent->GetGameObject());
  if (!card) return nullptr;
  if (auto* rect = card->GetComponent<engine::RectTransform>()) {
    rect->SetAnchoredPosition({0.f, 0.f});
  }
  // The pack's pictures, as the shop's own cards show them.
  if (!library_) {
    // Kept in library_, so the second card reuses what the first one loaded. The load is
    // synchronous because the card needs its pictures just below; after a failure the card stays
    // without them and the next card tries again.
    ObjectPool::Get<UC_LoadAsset>()
        ->LoadAsset<ShopPackLibrary>(ShopPackLibrary::kBundle, ShopPackLibrary::kAsset,
                                     LoadingAssetType::Synchronous)
        .OnSuccess([this](const std::shared_ptr<ShopPackLibrary>& library) { library_ = library; })
        .OnFail([](const ZqError& error) {
          LoggerUtil::LogError(LoggerTags::Shop, "The pack pictures did not load: {0}",
                               error.ToString());
        });
  }
  if (library_) card->SetImages(library_->Get(item->IconId()));
  // A stable name a scripted run can tap: "AdHocBuy_<pack id>" (the shop's own cards are
  // "Buy_<pack id>", and the shop may be open behind the popup).
  if (card->purchaseButton) card->purchaseButton->GetGameObject().SetName("AdHocBuy_" + item->Id());
  card->OnPurchaseClicked.Add([this](AP_BaseCurrencyPack* tapped) { OnCardTapped(tapped); });
  return card;
}

void AdHocShopPopup::Show(std::shared_ptr<AdHocShopPopupParams> parameters) {
  // The parameters are moved away here, so everything below reads them through Params().
  AUiPresenter::Show(std::move(parameters));
  _origin = Params()->Origin;
  _itemLeftInfo = Params()->ItemLeft;
  _itemRightInfo = Params()->ItemRight;
  _itemLeft = MakeCard(_itemLeftInfo, _leftTransform.Get());
  _itemRight = MakeCard(_itemRightInfo, _rightTransform.Get());
  shop::SetText(_title, Params()->Title);
  shop::SetText(_message, Params()->Message);
  if (Params()->CloseCallback) {
    auto closing = [this] {
      Report(nullptr);
      Close();
    };
    if (_buttonClose) _buttonClose->AddListener(CloseListener(closing));
    if (_backgroundButtonClose) _backgroundButtonClose->AddListener(CloseListener(closing));
  }
  AnimateOnDataLoaded();
}

// A null selection means the popup was dismissed, and the event then carries only the two packs
// offered.
void AdHocShopPopup::Report(const std::shared_ptr<IPurchasableStoreItem>& selected) {
  auto dispatcher = Containers::TryResolve<ITelemetryDispatcher>();
  if (!dispatcher) return;
  if (selected) {
    dispatcher->Dispatch(
        ShowAdHocPopupTelemetryEvent(_origin, _itemLeftInfo, _itemRightInfo, selected));
  } else {
    dispatcher->Dispatch(ShowAdHocPopupTelemetryEvent(_origin, _itemLeftInfo, _itemRightInfo));
  }
}

void AdHocShopPopup::OnCardTapped(AP_BaseCurrencyPack* card) {
  // Once the popup is no longer shown, a late tap neither reports nor buys.
  if (!card || !IsShown()) return;
  // Taken before the cards go back to the pool: the card may serve another popup by the time the
  // purchase ends.
  std::shared_ptr<IPurchasableStoreItem> item = card->Item();
  Report(item);
  Close();
  if (item) ShopPackPurchase::RealMoney(std::move(item), std::make_shared<ShopPurchasePorts>());
}

void AdHocShopPopup::RecycleCards() {
  for (engine::Ref<AP_BaseCurrencyPack>* card : {&_itemLeft, &_itemRight}) {
    if (AP_BaseCurrencyPack* c = card->Get()) {
      // The handler captures this popup, so it must be gone before the pooled card is used
      // elsewhere.
      c->OnPurchaseClicked.Clear();
      c->ForceRecycle();
    }
    card->Reset();
  }
}

void AdHocShopPopup::Close() {
  if (!IsShown()) return;
  RecycleCards();
  _itemLeftInfo.reset();
  _itemRightInfo.reset();
  // Show adds listeners each time. If they were left on a reused popup, one press in its third
  // showing would send three reports.
  if (_buttonClose) _buttonClose->RemoveListeners();
  if (_backgroundButtonClose) _backgroundButtonClose->RemoveListeners();
  // A copy, so the function outlives its own call even if that call releases the parameters.
  std::function<void()> callback = Params() ? Params()->CloseCallback : nullptr;
  if (callback) callback();
  AUiPresenter::Close();
}

}  // namespace zq
