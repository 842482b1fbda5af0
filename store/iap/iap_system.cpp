/*
 * Connects the platform store, the receipt validator and the game's currencies. Initialize asks
 * the store for the bundles' products, and its promise is fulfilled once OnInitialized has built
 * the items and the pack views are ready. PurchaseItem starts a purchase, which comes back through
 * ProcessPurchase or OnPurchaseFailed; a receipt goes to the validator, and redeem_ carries the
 * result to the waiting caller. The store keeps a purchase pending until ConfirmPendingPurchase.
 * purchaseInProgress_, isBusy_ and the shared CanSync flag track a running purchase, so every
 * ending has to release them.
 */
#include "store/iap/iap_system.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "backend/cloudscript/i_waiting_screen.h"
#include "backend/currencies/ds_cache_player_currencies.h"
#include "backend/transport/i_web_request_system.h"
#include "backend/transport/send_playfab_request.h"
#include "base/time.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/storage/ds_cache_player_preferences.h"
#include "frame/telemetry/telemetry_events.h"
#include "frame/telemetry/telemetry_system.h"
#include "platform/engine/log/log.h"
#include "store/iap/i_iap_popups.h"
#include "store/iap/iap_product.h"

namespace zq {

namespace {

// The waiting screen is optional: with none registered, the purchase runs without it.
void ShowWaitingScreen(bool show) {
  auto screen = Containers::TryResolve<IWaitingScreen>();
  if (!screen) return;
  if (show) {
    screen->ShowWaitingToServerScreen();
  } else {
    screen->HideWaitingToServerScreen();
  }
}

template <class Event>
void Dispatch(const Event& event) {
  if (auto dispatcher = Containers::TryResolve<ITelemetryDispatcher>()) dispatcher->Dispatch(event);
}

PurchasedProduct ToPurchased(const sdk::purchases::Product& product) {
  PurchasedProduct purchased;
  purchased.DefinitionId = product.definition.id;
  purchased.TransactionId = product.transactionID;
  purchased.LocalizedPrice = std::strtod(product.metadata.localizedPrice.c_str(), nullptr);
  purchased.LocalizedPriceString = product.metadata.localizedPriceString;
  purchased.IsoCurrencyCode = product.metadata.isoCurrencyCode;
  return purchased;
}

}  // namespace

// A null prefabs gets a default helper, so prefabs_ can be used without a check.
IapSystem::IapSystem(std::shared_ptr<sdk::purchases::IStorePurchasing> store,
                     std::shared_ptr<IStorePurchaseReceiptValidator> validator,
                     std::shared_ptr<IIapConfigSink> productsSink,
                     std::unique_ptr<::zq::StorePrefabsInstanceHelper> prefabs)
    : store_(std::move(store)),
      validator_(std::move(validator)),
      productsSink_(std::move(productsSink)),
      prefabs_(prefabs ? std::move(prefabs)
                       : std::make_unique<::zq::StorePrefabsInstanceHelper>()) {}

// May be called again to rebuild the store: lists, promise and flags start afresh. During a
// purchase it throws, because that purchase still relies on the current state.
Promise<StoreItems>& IapSystem::Initialize(const std::vector<Server::CatalogBundle>& bundles,
                                           const sdk::backend::GetStoreItemsResult& listing) {
  if (purchaseInProgress_) {
    throw std::logic_error("The purchase system cannot initialise during a purchase");
  }
  showingRedeemPopup_ = false;
  backendItems_ = listing.Store;
  bundles_ = bundles;
  marketingData_ = ParsedPlayFabStoreConfigFactory::Create(listing.MarketingData);
  offersHelper_ = std::make_unique<::zq::StoreOffersHelper>(marketingData_);
  redeemQueue_.clear();
  initPromise_.Reset();
  initFulfilled_ = false;
  // controller_ may still point to an earlier initialisation's controller, so this flag, not the
  // pointer, tells whether the store has answered this time.
  storeAnswered_ = false;
  // Marks this round. If the views requested by round 1 finish after round 2 has begun, their
  // callback sees 1 against 2 and does nothing.
  const uint64_t initialization = ++initialization_;
  std::vector<sdk::purchases::ProductDefinition> products;
  for (const Server::CatalogBundle& bundle : bundles) {
    products.push_back({bundle.itemId, sdk::purchases::ProductType::Consumable});
  }
  store_->Initialize(products, this);
  std::weak_ptr<IapSystem> weak = weak_from_this();
  prefabs_->Initialize([weak, initialization] {
    auto self = weak.lock();
    if (self && initialization == self->initialization_) self->TryFinishInitialization();
  });
  return initPromise_;
}

// The items are built before the promise is tried, because its fulfilment hands out
// processedItems_. The controller is kept as a plain pointer.
void IapSystem::OnInitialized(sdk::purchases::IStoreController& controller) {
  controller_ = &controller;
  storeAnswered_ = true;
  BuildItems();
  if (productsSink_) productsSink_->SetIapConfig(controller.All());
  TryFinishInitialization();
}

// Called from both the store's answer and the views' callback, in whichever order they come; the
// later one fulfils the promise, and initFulfilled_ prevents a second time.
void IapSystem::TryFinishInitialization() {
  // Both for this initialisation: the store's answer and the pack views.
  if (initFulfilled_ || !storeAnswered_ || !prefabs_->IsInitialized() || controller_ == nullptr) {
    return;
  }
  initFulfilled_ = true;
  initPromise_.Fulfill(processedItems_);
}

// Works on a copy of the list, so processedItems_ keeps all its entries. Filters apply in the
// given order, each to what the one before left; null filters are skipped, and no filters gives
// the whole list.
StoreItems IapSystem::FilerItems(const std::vector<const BaseStoreFilter*>& filters) const {
  StoreItems items = processedItems_;
  for (const BaseStoreFilter* filter : filters) {
    if (filter) items = filter->Apply(items);
  }
  return items;
}

// An item needs all its parts: an available store product, at least one bundled currency, a
// backend listing with the same id and a readable configuration. A bundle lacking one is left out
// without failing the rest, so three bundles of which one is unlisted give two items, in catalog
// order.
void IapSystem::BuildItems() {
  processedItems_.clear();
  for (const Server::CatalogBundle& bundle : bundles_) {
    const sdk::purchases::Product* product = controller_->WithID(bundle.itemId);
    // Type and Reward of an item describe it by its first currency, so a bundle without currencies
    // is not sold.
    if (product == nullptr || !product->availableToPurchase ||
        bundle.bundle.BundledVirtualCurrencies.empty()) {
      continue;
    }
    auto item = std::find_if(backendItems_.begin(), backendItems_.end(),
                             [&](const auto& i) { return i.ItemId == product->definition.id; });
    if (item == backendItems_.end()) continue;
    std::optional<PlayFabStoreConfig> config = PlayFabStoreConfig::Factory::Create(*item);
    if (!config) continue;  // logged by the factory
    processedItems_.push_back(
        std::make_shared<IapProduct>(bundle, *product, std::move(*config), weak_from_this()));
  }
}

void IapSystem::OnInitializeFailed(sdk::purchases::InitializationFailureReason reason) {
  // With no controller, TryFinishInitialization cannot fulfil the promise when the pack views
  // arrive after this failure.
  controller_ = nullptr;
  // Also the code for a reason that matches none of the cases below.
  ZqErrorCode code = ZqErrorCode::IapPurchasingUnavailable;
  switch (reason) {
    case sdk::purchases::InitializationFailureReason::PurchasingUnavailable:
      code = ZqErrorCode::IapPurchasingUnavailable;
      break;
    case sdk::purchases::InitializationFailureReason::NoProductsAvailable:
      engine::Log::Info("IAP No products available");
      code = ZqErrorCode::IapNoProductsAvailable;
      break;
    case sdk::purchases::InitializationFailureReason::AppNotKnown:
      code = ZqErrorCode::IapAppNotKnown;
      break;
  }
  initPromise_.ReportFail(ZqError(code));
}

// Returns redeem_'s promise, which settles when the store and then the validator have answered, or
// refusal_ when another purchase is running. Calling it before initialisation throws.
Promise<>& IapSystem::PurchaseItem(const std::string& itemId) {
  if (!IsInitialized()) throw std::logic_error("IAP Service is not initialized!");
  // A second purchase while one runs is refused with a promise of its own: the running one keeps
  // its promise, its busy flag and its waiting screen.
  if (purchaseInProgress_) {
    refusal_.Reset();
    refusal_.ReportFail(ZqError(ZqErrorCode::PurchaseInProgress,
                                "A purchase is running; " + itemId + " is not bought"));
    return refusal_;
  }
  isBusy_ = true;
  ShowWaitingScreen(true);
  // Pauses currency synchronisation, so the balance does not change before the grant is shown. A
  // failure or ConfirmPendingPurchase lifts the pause.
  DS_Cache_PlayerCurrencies::CanSync = false;
  redeem_.Reset();
  redeem_.Enable();
  purchaseInProgress_ = true;
  // Comes after all the state is set: a store that answers within this call would have its
  // clean-up overwritten if the flags were raised later.
  controller_->InitiatePurchase(itemId);
  return redeem_.Promise;
}

// Releases everything a purchase holds except the waiting screen, which callers hide themselves.
void IapSystem::EndPurchase() {
  purchaseInProgress_ = false;
  isBusy_ = false;
  DS_Cache_PlayerCurrencies::CanSync = true;
}

// The store calls this for a purchase just made and for one left pending by an earlier run, when
// no caller waits. Every path returns Pending, because confirmation comes later, through the
// controller.
sdk::purchases::PurchaseProcessingResult IapSystem::ProcessPurchase(
    const sdk::purchases::Product& product) {
  using sdk::purchases::PurchaseProcessingResult;
  std::string problem;
  // The order matters: the second check dereferences controller_, so initialisation is tested
  // first.
  if (!IsInitialized()) {
    problem = "IAP system is not initialised";
  } else if (controller_->WithID(product.definition.id) == nullptr) {
    problem = "Attempted to process purchase with unknown product. Ignoring";
  } else if (!product.hasReceipt || product.receipt.empty()) {
    problem = "Attempted to process purchase with no receipt. Ignoring";
  }
  if (!problem.empty()) {
    // A paid purchase is never confirmed without a grant: it stays pending for a later run.
    LoggerUtil::LogError(LoggerTags::Shop, "{0}: {1}", product.definition.id, problem);
    EndPurchase();
    ShowWaitingScreen(false);
    redeem_.ReportFail(ZqError(ZqErrorCode::InAppPurchaseError, problem),
                       [this](const ZqError& e) { ShowError(e); });
    return PurchaseProcessingResult::Pending;
  }
  // The validator may answer after this system is gone; the handlers then do nothing.
  std::weak_ptr<IapSystem> weak = weak_from_this();
  validator_->ValidatePurchaseReceipt(product)
      .OnSuccess([weak](const sdk::purchases::Product& validated) {
        auto self = weak.lock();
        if (!self) return;
        // Telemetry and the purchase counter cover every validated purchase, whether or not a
        // caller waits for it.
        Dispatch(RealMoneyPurchaseTelemetryEvent(ToPurchased(validated)));
        self->CountPurchase();
        // The currencies stay unsynchronised until the caller has shown the grant; with no
        // caller waiting, they may synchronise again now.
        const bool callerWaits = self->redeem_.IsActive();
        // Cleared before the promise is fulfilled, so a caller reacting to the success finds the
        // system free for another purchase.
        self->purchaseInProgress_ = false;
        self->isBusy_ = false;
        if (!callerWaits) DS_Cache_PlayerCurrencies::CanSync = true;
        self->redeem_.FulFill({});
      })
      .OnFail([weak, product](const ZqError& error) {
        auto self = weak.lock();
        if (!self) return;
        self->EndPurchase();
        ShowWaitingScreen(false);
        // Held weakly again, so that a handler kept by redeem_, itself a member, would not keep
        // the system alive.
        std::weak_ptr<IapSystem> again = self;
        // The handler is for a failure no caller waits for, typically a purchase delivered from an
        // earlier run; a waiting caller gets the error through its promise.
        self->redeem_.ReportFail(error, [again, product](const ZqError& e) {
          if (auto s = again.lock()) s->ProcessValidationError(product, e);
        });
      });
  return PurchaseProcessingResult::Pending;
}

// Decides what becomes of the platform purchase: an already used receipt means the grant was made,
// so it is queued for a success popup and confirmed when that closes. The queued case returns
// early and shows no error.
void IapSystem::ProcessValidationError(const sdk::purchases::Product& product,
                                       const ZqError& error) {
  purchaseInProgress_ = false;
  if (error.errorCode == ZqErrorCode::PurchaseReceiptAlreadyUsed) {
    redeemQueue_.push_back(product);
    ShowPendingPurchases();
    return;
  }
  // A receipt the backend refused for good will never be granted: the platform purchase ends.
  // Any other failure (a server error, a time-out, no connection) may still be granted: the
  // purchase stays pending and the store delivers it again at the next start.
  if (error.errorCode == ZqErrorCode::InvalidReceipt) {
    if (controller_) controller_->ConfirmPendingPurchase(product);
  } else {
    LoggerUtil::LogError(LoggerTags::Shop,
                         "Purchase of {0} not validated ({1}); kept for the next start",
                         product.definition.id, error.ToString());
  }
  ShowError(error);
}

// Shows queued purchases one at a time. With A and B queued while A's popup is open, the call for
// B returns at the guard, and closing A's popup shows B.
void IapSystem::ShowPendingPurchases() {
  if (redeemQueue_.empty() || showingRedeemPopup_) return;
  // Copied, not referenced, because the next line removes the entry; the close handler needs the
  // product later.
  const sdk::purchases::Product product = redeemQueue_.front();
  redeemQueue_.pop_front();
  showingRedeemPopup_ = true;
  std::weak_ptr<IapSystem> weak = weak_from_this();
  auto onClosed = [weak, product] {
    auto self = weak.lock();
    if (!self) return;
    // Lowered before the call at the end of this handler, which would otherwise stop at its own
    // guard and leave the rest of the queue unshown.
    self->showingRedeemPopup_ = false;
    // Confirmed only after the popup has closed; until then the purchase is still pending in the
    // store.
    if (self->controller_) self->controller_->ConfirmPendingPurchase(product);
    // The currencies were granted on the server, so the local balance is fetched anew if a
    // currency cache is registered.
    if (UniqueInstanceLocator::HasBuilder<IDS_Cache_PlayerCurrencies>()) {
      UniqueInstanceLocator::GetRegisteredClass<IDS_Cache_PlayerCurrencies>()->Sync(
          base::UtcNow(), CallOptions::ShowWaitingServerScreen);
    }
    self->ShowPendingPurchases();
  };
  if (auto popups = Containers::TryResolve<IIapPopups>()) {
    popups->ShowGenericSuccess(onClosed);
  } else {
    LoggerUtil::Log(LoggerTags::Shop, "Purchase of {0} granted earlier; no popup to show it",
                    product.definition.id);
    // With no popup to wait for, the purchase is confirmed at once, and the handler goes on to the
    // next entry until the queue is empty.
    onClosed();
  }
}

// The store's own failure, before any receipt was validated. It is reported to the backend when
// both the request system and the client are available, and then to the caller or, with none
// waiting, in a popup.
void IapSystem::OnPurchaseFailed(const sdk::purchases::Product& product,
                                 sdk::purchases::PurchaseFailureReason reason) {
  ShowWaitingScreen(false);
  auto web = Containers::TryResolve<IWebRequestSystem>();
  auto client = Containers::TryResolve<sdk::backend::IBackendClient>();
  if (web && client) {
    sdk::backend::WriteClientPlayerEventRequest event;
    event.EventName = "EngineClientOnPurchaseFailed";
    event.Body = sdk::backend::Json{
        {"Error", std::string(sdk::purchases::PurchaseFailureReasonName(reason))}};
    event.Timestamp = base::UtcNow();
    // Its answer, and its failure, change nothing.
    SendPlayfabRequest(
        *web,
        MakePlayfabRequestData<sdk::backend::WriteEventResponse>(
            client, &sdk::backend::IBackendClient::WritePlayerEvent, std::move(event),
            "WritePlayerEvent"),
        [](const sdk::backend::WriteEventResponse&) {}, [](const PlayFabError&) {});
  }
  purchaseInProgress_ = false;
  // Only an unavailable product and a cancellation have codes of their own; the other reasons
  // share this one, and the message text names the reason.
  ZqErrorCode code = ZqErrorCode::InAppPurchaseError;
  if (reason == sdk::purchases::PurchaseFailureReason::ProductUnavailable) {
    code = ZqErrorCode::ProductUnavailable;
  } else if (reason == sdk::purchases::PurchaseFailureReason::UserCancelled) {
    code = ZqErrorCode::PurchaseCancelledByUser;
  }
  const ZqError error(code, "Purchase of product " + product.definition.id + " failed: " +
                                std::string(sdk::purchases::PurchaseFailureReasonName(reason)));
  // Lowered before the failure is reported, so a caller hearing of it no longer finds the system
  // busy.
  isBusy_ = false;
  redeem_.ReportFail(error, [this](const ZqError& e) { ShowError(e); });
  DS_Cache_PlayerCurrencies::CanSync = true;
}

void IapSystem::ConfirmPendingPurchase(const std::string& itemId) {
  // The grant has been shown: the purchase is over, and so is the pause of synchronisation.
  DS_Cache_PlayerCurrencies::CanSync = true;
  if (!controller_) return;
  // The caller knows only the item id, so the product is looked up among the controller's. An
  // unknown id confirms nothing, though synchronisation has already resumed.
  for (const sdk::purchases::Product& product : controller_->All()) {
    if (product.definition.id == itemId) {
      controller_->ConfirmPendingPurchase(product);
      return;
    }
  }
}

// Adds one to the stored count of real-money purchases. The comparison is strict and uses the new
// count: with a limit of n, the event is first sent at purchase n + 1 and again at each later one.
void IapSystem::CountPurchase() {
  auto prefs = UniqueInstanceLocator::GetClass<DS_Cache_PlayerPreferences>();
  if (!prefs) return;
  // This is a local copy, so the raised counter has to be written back to count.
  PurchasesInfo info = prefs->GetPurchasesInfo();
  ++info.CounterRealMoneyPurchases;
  prefs->SetPurchasesInfo(info);
  if (info.CounterRealMoneyPurchases > MIN_PURCHASES_TO_SEND_RE_ENGAGE_EVENT) {
    Dispatch(ReEngageTelemetryEvent());
  }
}

// Nothing waits for this popup to close, so its callback is empty; without popups the error goes
// to the log.
void IapSystem::ShowError(const ZqError& error) {
  if (auto popups = Containers::TryResolve<IIapPopups>()) {
    popups->ShowRealMoneyError(error, [] {});
  } else {
    LoggerUtil::LogError(LoggerTags::Shop, "Purchase failed: {0}", error.ToString());
  }
}

}  // namespace zq
