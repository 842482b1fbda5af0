/*
 * Initialises the store in two asynchronous steps: fetching the listing from the backend, then
 * registering its bundles with the purchase system. Init starts the first and OnListing the
 * second, and a run that is still current ends in Publish or Fail, which set the state and settle
 * the promise. Each callback carries the value init_ had when its run began and does nothing once
 * the two differ.
 */
#include "store/stores/real_money_store.h"

#include <functional>

#include "backend/transport/i_web_request_system.h"
#include "backend/transport/send_playfab_request.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "store/stores/ds_bundles.h"
#include "store/stores/i_iap_system.h"
#include "store/stores/i_store_listing_sink.h"

namespace zq {

RealMoneyStore::RealMoneyStore(StoreKey key,
                               std::shared_ptr<IDS_StoreScreenItemsByCurrencyType> screenItems)
    : key_(std::move(key)), screenItems_(std::move(screenItems)) {}

Promise<>& RealMoneyStore::Init() {
  LoggerUtil::Log(LoggerTags::Shop, "Start IAP Shop");
  // One promise serves every run, so it is reset before anything, even the early Fail below, can
  // settle it.
  promise_.Reset();
  // After a second Init the first run's callbacks hold 1 while init_ is 2, so they are dropped.
  const uint64_t init = ++init_;
  auto web = Containers::TryResolve<IWebRequestSystem>();
  auto client = Containers::TryResolve<sdk::backend::IBackendClient>();
  if (!web || !client) {
    Fail(ZqError(ZqErrorCode::PlayFabAPICallError));
    return promise_;
  }
  sdk::backend::GetStoreItemsRequest request;
  request.CatalogVersion = key_.CatalogId;
  request.StoreId = key_.StoreId;
  // The store has to be owned by a shared_ptr: otherwise this pointer is empty and the callbacks
  // never settle the promise.
  std::weak_ptr<RealMoneyStore> weak = weak_from_this();
  std::function<void(const sdk::backend::GetStoreItemsResult&)> onSuccess =
      [weak, init](const sdk::backend::GetStoreItemsResult& listing) {
        auto self = weak.lock();
        if (self && self->init_ == init) self->OnListing(listing);
      };
  // The backend's own error is not passed on; callers get the same code whatever the cause.
  std::function<void(const PlayFabError&)> onError = [weak, init](const PlayFabError&) {
    auto self = weak.lock();
    if (self && self->init_ == init) self->Fail(ZqError(ZqErrorCode::PlayFabAPICallError));
  };
  SendPlayfabRequest(*web,
                     MakePlayfabRequestData<sdk::backend::GetStoreItemsResult>(
                         client, &sdk::backend::IBackendClient::GetStoreItems, std::move(request),
                         "GetStoreItems"),
                     std::move(onSuccess), std::move(onError));
  return promise_;
}

std::vector<Server::CatalogBundle> RealMoneyStore::SelectBundles(
    const sdk::backend::GetStoreItemsResult& listing,
    const std::vector<Server::CatalogBundle>& bundles) {
  std::vector<Server::CatalogBundle> selected;
  // A listed id without a bundle adds nothing: listing b, x, a with bundles a, b gives b, a.
  for (const auto& item : listing.Store) {
    for (const auto& bundle : bundles) {
      if (bundle.itemId == item.ItemId) selected.push_back(bundle);
    }
  }
  return selected;
}

void RealMoneyStore::OnListing(const sdk::backend::GetStoreItemsResult& listing) {
  // Handed over before the purchase system is looked up, so the listing is kept even when there is
  // none.
  if (auto sink = Containers::TryResolve<IStoreListingSink>()) sink->SetStoreConfig(listing);
  auto iap = Containers::TryResolve<IIapSystem>();
  if (!iap) {
    Fail(ZqError(ZqErrorCode::IapPurchasingUnavailable, "No purchase system"));
    return;
  }
  const std::vector<Server::CatalogBundle> bundles =
      SelectBundles(listing, UniqueInstanceLocator::GetClass<DS_Bundles>()->Get());
  // Read without advancing it, since the registration belongs to the run whose reply has just
  // arrived.
  const uint64_t init = init_;
  std::weak_ptr<RealMoneyStore> weak = weak_from_this();
  iap->Initialize(bundles, listing)
      .OnSuccess([weak, init](const StoreItems& items) {
        auto self = weak.lock();
        if (!self || self->init_ != init) return;
        LoggerUtil::Log(LoggerTags::Shop, "IAP Initialized, with {0} products",
                        static_cast<int32_t>(items.size()));
        self->Publish(items);
      })
      .OnFail([weak, init](const ZqError& error) {
        auto self = weak.lock();
        if (!self || self->init_ != init) return;
        if (error.errorCode == ZqErrorCode::IapNoProductsAvailable) {
          LoggerUtil::Log(LoggerTags::Shop, "IAP Initialized, with NO products");
          // The empty list also replaces the items an earlier run published.
          self->Publish({});
          return;
        }
        self->Fail(error);
      });
}

void RealMoneyStore::Publish(StoreItems items) {
  sorter_.Sort(items);
  if (screenItems_) screenItems_->Set(key_.StoreType, std::move(items));
  // Set after the items and before the promise, so a handler of the promise finds both in place.
  state_ = StoreState::Ready;
  promise_.Fulfill();
}

// Items published by an earlier run stay in screenItems_.
void RealMoneyStore::Fail(const ZqError& error) {
  state_ = StoreState::Inconsistent;
  promise_.ReportFail(error);
}

}  // namespace zq
