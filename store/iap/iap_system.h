// IapSystem: the game's one door to the platform store's in-app purchases. It registers the
// real-money store's catalog bundles as consumable products, builds the store's items
// (IapProduct), runs one purchase at a time and has every receipt checked by the backend before
// the purchase counts. The platform purchase stays pending until the game has shown its result
// (ConfirmPendingPurchase); purchases delivered while no caller waits (those a killed run left)
// are checked too, and those the backend had already granted are shown as a generic success and
// then confirmed.
//
//   iap->Initialize(bundles, listing).OnSuccess([](const StoreItems& items) { ... });
//   item->Purchase().OnSuccess(...)   // IsBusy, waiting screen, no currency sync until it ends
//
// The purchase ends (flags cleared, currency synchronisation allowed again) on every outcome:
// granted, refused by the backend, cancelled or failed in the platform store. A delivered
// purchase that fails the local checks (unknown product, no receipt) is logged and left
// pending, never confirmed without a grant.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/purchases/store_purchasing.h"
#include "store/iap/i_store_purchase_receipt_validator.h"
#include "store/iap/redeem_store_promise.h"
#include "store/stores/i_iap_config_sink.h"
#include "store/stores/i_iap_system.h"
#include "store/stores/store_config_records.h"

namespace zq {

class IapSystem final : public IIapSystem,
                        public sdk::purchases::IStoreListener,
                        public std::enable_shared_from_this<IapSystem> {
 public:
  static constexpr int32_t MIN_PURCHASES_TO_SEND_RE_ENGAGE_EVENT = 1;

  // `productsSink` (the store-pack repository) gets the store's products at each
  // initialisation; `prefabs` defaults to one loading the templates from the bundles.
  IapSystem(std::shared_ptr<sdk::purchases::IStorePurchasing> store,
            std::shared_ptr<IStorePurchaseReceiptValidator> validator,
            std::shared_ptr<IIapConfigSink> productsSink = nullptr,
            std::unique_ptr<::zq::StorePrefabsInstanceHelper> prefabs = nullptr);

  bool IsInitialized() const override { return controller_ != nullptr; }
  bool IsBusy() const override { return isBusy_; }
  void SetIsBusy(bool busy) override { isBusy_ = busy; }
  bool PurchaseInProgress() const { return purchaseInProgress_; }
  void ShowPendingPurchases() override;
  Promise<StoreItems>& Initialize(
      const std::vector<Server::CatalogBundle>& bundles,
      const sdk::backend::GetStoreItemsResult& storeItemsResult) override;
  Promise<>& PurchaseItem(const std::string& itemId) override;
  void ConfirmPendingPurchase(const std::string& itemId) override;
  using IIapSystem::ConfirmPendingPurchase;
  StoreItems FilerItems(const std::vector<const BaseStoreFilter*>& filters) const override;
  ::zq::StoreOffersHelper* StoreOffersHelper() override { return offersHelper_.get(); }
  ::zq::StorePrefabsInstanceHelper& StorePrefabsInstanceHelper() override { return *prefabs_; }
  const ParsedPlayFabStoreConfig& MarketingData() const override { return marketingData_; }
  const StoreItems& ProcessedItems() const { return processedItems_; }

  // The platform store's notices.
  void OnInitialized(sdk::purchases::IStoreController& controller) override;
  void OnInitializeFailed(sdk::purchases::InitializationFailureReason reason) override;
  sdk::purchases::PurchaseProcessingResult ProcessPurchase(
      const sdk::purchases::Product& product) override;
  void OnPurchaseFailed(const sdk::purchases::Product& product,
                        sdk::purchases::PurchaseFailureReason reason) override;

 private:
  void BuildItems();
  // Fulfils the initialisation once both the store and the pack view templates are ready.
  void TryFinishInitialization();
  void ProcessValidationError(const sdk::purchases::Product& product, const ZqError& error);
  void CountPurchase();
  void EndPurchase();
  void ShowError(const ZqError& error);

  std::shared_ptr<sdk::purchases::IStorePurchasing> store_;
  std::shared_ptr<IStorePurchaseReceiptValidator> validator_;
  std::shared_ptr<IIapConfigSink> productsSink_;
  std::unique_ptr<::zq::StorePrefabsInstanceHelper> prefabs_;
  std::unique_ptr<::zq::StoreOffersHelper> offersHelper_;
  bool initFulfilled_ = false;
  bool storeAnswered_ = false;  // the store has answered the current initialisation
  uint64_t initialization_ = 0;
  sdk::purchases::IStoreController* controller_ = nullptr;
  ParsedPlayFabStoreConfig marketingData_;
  std::vector<sdk::backend::StoreItem> backendItems_;
  std::vector<Server::CatalogBundle> bundles_;
  StoreItems processedItems_;
  Promise<StoreItems> initPromise_;
  RedeemStorePromise redeem_;
  // The answer to a purchase asked for while another runs.
  Promise<> refusal_;
  std::deque<sdk::purchases::Product> redeemQueue_;
  bool showingRedeemPopup_ = false;
  bool purchaseInProgress_ = false;
  bool isBusy_ = false;
};

}  // namespace zq
