// sdk::purchases::LocalStorePurchasing: the store stand-in. Its products and prices come from
// settings (sdk::PurchasesSettings::Products); a product the game asks for that the settings do
// not list is unavailable. Initialisation answers on the next frame; a purchase goes through the
// (absent) dialog on the next frame and is delivered with a receipt in the store's shape, signed
// with the store's own Ed25519 key (ReceiptSigner: read from its key folder, or made there, when
// the first receipt is signed; never shipped; the backend checks it with the public key written
// beside it).
// Tests choose how the next initialisation and purchase end and read what was asked.
//
//   LocalStorePurchasing store(settings.Purchases);
//   store.SetNextPurchaseOutcome(PurchaseOutcome::Fails, PurchaseFailureReason::UserCancelled);
//
// Purchases answered Pending stay pending until confirmed and are delivered again after each
// Initialize, as a store delivers those of an earlier run; AddPendingPurchase makes one as if
// an earlier run had left it. Given the device's storage, the pending purchases (and the
// transaction count) are kept there under kStorageKey, so a run killed before it confirmed a
// purchase gets it delivered again by the next run's store.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

#include "platform/engine/prefs/preferences.h"
#include "platform/sdk/common/frame_queue.h"
#include "platform/sdk/common/sdk_settings.h"
#include "platform/sdk/purchases/receipt_signer.h"
#include "platform/sdk/purchases/store_purchasing.h"

namespace sdk::purchases {

enum class PurchaseOutcome : int32_t { Succeeds = 0, Fails = 1, NeverReports = 2 };

class LocalStorePurchasing : public IStorePurchasing, private IStoreController {
 public:
  static constexpr const char* kStorageKey = "LocalStorePurchasing.Pending";

  // `deviceStorage` (kept by the caller, outliving the store) holds the pending purchases
  // between runs; without it they last for the store's life.
  // `keyFolder` holds the store's signing key (made there on first use); without one the
  // receipts go unsigned.
  explicit LocalStorePurchasing(PurchasesSettings settings,
                                engine::Preferences* deviceStorage = nullptr,
                                const std::filesystem::path& keyFolder = {});
  // The same with the signer given (tests).
  LocalStorePurchasing(PurchasesSettings settings, ReceiptSigner signer,
                       engine::Preferences* deviceStorage = nullptr);
  ~LocalStorePurchasing() override;

  void Initialize(const std::vector<ProductDefinition>& products,
                  IStoreListener* listener) override;

  // Test controls.
  void FailNextInitialization(InitializationFailureReason reason) { initFailure_ = reason; }
  void SetNextPurchaseOutcome(PurchaseOutcome outcome,
                              PurchaseFailureReason reason = PurchaseFailureReason::Unknown);
  // A pending purchase of `productId` left by an earlier run, delivered at the next Initialize
  // (or on the next frame when initialised already).
  void AddPendingPurchase(const std::string& productId);

  // What was asked.
  bool IsInitialized() const { return initialized_; }
  int InitializeRequests() const { return initializeRequests_; }
  const std::vector<std::string>& PurchaseRequests() const { return purchaseRequests_; }
  // Transaction ids confirmed, in order; and those still pending.
  const std::vector<std::string>& Confirmed() const { return confirmed_; }
  std::vector<std::string> PendingTransactions() const;
  // The receipts' signer; one made from a key folder reads or makes its key on first use.
  const ReceiptSigner& Signer() const;
  IStoreController& Controller() { return *this; }

 private:
  struct Pending {
    std::string productId;
    std::string transactionId;
    std::string receipt;
  };

  const std::vector<Product>& All() const override { return products_; }
  const Product* WithID(const std::string& id) const override;
  void InitiatePurchase(const std::string& productId) override;
  void ConfirmPendingPurchase(const Product& product) override;

  void FinishInitialize();
  void LoadPending();
  void StorePending();
  Pending MakePurchase(const std::string& productId);
  void Deliver(const Pending& purchase);
  Product* Find(const std::string& id);

  PurchasesSettings settings_;
  engine::Preferences* deviceStorage_ = nullptr;
  mutable ReceiptSigner signer_;
  // Where the signer's key is, until it is first needed.
  std::filesystem::path keyFolder_;
  mutable bool signerLoaded_ = true;
  FrameQueue queue_;
  IStoreListener* listener_ = nullptr;
  std::vector<Product> products_;
  std::vector<ProductDefinition> requested_;
  std::optional<InitializationFailureReason> initFailure_;
  PurchaseOutcome nextOutcome_ = PurchaseOutcome::Succeeds;
  PurchaseFailureReason nextReason_ = PurchaseFailureReason::Unknown;
  bool initialized_ = false;
  int initializeRequests_ = 0;
  int64_t sequence_ = 0;
  std::vector<std::string> purchaseRequests_;
  std::vector<std::string> confirmed_;
  std::vector<Pending> pending_;  // delivered or to deliver, not yet confirmed
};

}  // namespace sdk::purchases
