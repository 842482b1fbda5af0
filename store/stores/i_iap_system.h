// IIapSystem: the one door to the platform store's in-app purchases, as far as the stores use
// it: the busy flag every purchase (real money or hard currency) holds while it runs, the
// initialisation that turns the real-money store's catalog bundles into its items, the items
// filtered for a placement, the offer roll and the pack view templates. The system itself is the
// in-app purchase subsystem's (store/iap/).
#pragma once

#include <string>
#include <vector>

#include "frame/promise/promise.h"
#include "platform/sdk/backend/models.h"
#include "records/startup_records.h"
#include "store/stores/base_store_filter.h"
#include "store/stores/i_purchasable_store_item.h"
#include "store/stores/store_config_records.h"
#include "store/stores/store_offers_helper.h"
#include "store/stores/store_prefabs_instance_helper.h"

namespace zq {

class IIapSystem {
 public:
  virtual ~IIapSystem() = default;
  // A purchase request is being handled.
  virtual bool IsBusy() const = 0;
  virtual void SetIsBusy(bool busy) = 0;
  // Registers the bundles as products; the promise carries the real-money store's items, or
  // fails with IapNoProductsAvailable, IapPurchasingUnavailable or IapAppNotKnown.
  virtual Promise<StoreItems>& Initialize(
      const std::vector<Server::CatalogBundle>& bundles,
      const sdk::backend::GetStoreItemsResult& storeItemsResult) = 0;
  // Whether the platform store has initialised.
  virtual bool IsInitialized() const = 0;
  // Starts the platform purchase of `itemId`; the promise settles once the backend has checked
  // the receipt (and granted the bundle), the purchase staying pending in the platform store.
  virtual Promise<>& PurchaseItem(const std::string& itemId) = 0;
  // Ends the pending platform purchase of the product, once its result has been shown.
  virtual void ConfirmPendingPurchase(const std::string& itemId) = 0;
  // The same for a store item: the product with the item's Id.
  virtual void ConfirmPendingPurchase(const IStoreItem& item) { ConfirmPendingPurchase(item.Id()); }
  // The store's marketing block of the current initialisation, its metadata read (the default
  // block before the first).
  virtual const ParsedPlayFabStoreConfig& MarketingData() const {
    static const ParsedPlayFabStoreConfig none;
    return none;
  }
  // Shows, one at a time, the purchases of an earlier run that the backend had already granted.
  virtual void ShowPendingPurchases() = 0;
  // The real-money items passing every filter in turn, in their order (a new list).
  virtual StoreItems FilerItems(const std::vector<const BaseStoreFilter*>& filters) const = 0;
  // The offer roll of the current initialisation; nullptr before the first.
  virtual ::zq::StoreOffersHelper* StoreOffersHelper() = 0;
  // The pack view templates, made with the system.
  virtual ::zq::StorePrefabsInstanceHelper& StorePrefabsInstanceHelper() = 0;
};

}  // namespace zq
