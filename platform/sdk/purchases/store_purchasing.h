// sdk::purchases::IStorePurchasing: the platform store's in-app purchase framework. The game
// initialises it with its products and a listener; the framework answers on a later frame with
// a controller (or the reason it failed), delivers each purchase to the listener with its
// receipt, and keeps a purchase pending in the store until the game confirms it.
//
//   store.Initialize({{"gems_100", ProductType::Consumable}}, &listener);
//   // listener.OnInitialized(controller) ... controller.InitiatePurchase("gems_100");
//   // listener.ProcessPurchase(product) -> Pending; validate the receipt; later
//   controller.ConfirmPendingPurchase(product);
//
// A receipt is the store's JSON text {"Store", "TransactionID", "Payload"}; the payload is the
// JSON text {"json": purchase data as JSON text, "signature": its signature}, and the purchase
// data holds orderId, packageName, productId, purchaseTime, purchaseState and purchaseToken
// (see ReceiptSigner for how the local store signs it).
//
// Not for: the game's purchase rules (busy flags, validation, popups): the game's IAP system.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sdk::purchases {

enum class ProductType : int32_t { Consumable = 0, NonConsumable = 1, Subscription = 2 };

struct ProductDefinition {
  std::string id;
  ProductType type = ProductType::Consumable;
};

struct ProductMetadata {
  std::string localizedPriceString;  // as the store shows it ("0,99 €")
  std::string localizedPrice;        // decimal text in isoCurrencyCode ("0.99")
  std::string isoCurrencyCode;
  std::string localizedTitle;
};

struct Product {
  ProductDefinition definition;
  ProductMetadata metadata;
  bool availableToPurchase = false;
  // Set while the product has a purchase delivered and not yet confirmed.
  bool hasReceipt = false;
  std::string receipt;
  std::string transactionID;
};

enum class InitializationFailureReason : int32_t {
  PurchasingUnavailable = 0,
  NoProductsAvailable = 1,
  AppNotKnown = 2,
};

enum class PurchaseFailureReason : int32_t {
  PurchasingUnavailable = 0,
  ExistingPurchasePending = 1,
  ProductUnavailable = 2,
  SignatureInvalid = 3,
  UserCancelled = 4,
  PaymentDeclined = 5,
  DuplicateTransaction = 6,
  Unknown = 7,
};

std::string_view PurchaseFailureReasonName(PurchaseFailureReason reason);

enum class PurchaseProcessingResult : int32_t { Complete = 0, Pending = 1 };

class IStoreController {
 public:
  virtual ~IStoreController() = default;

  virtual const std::vector<Product>& All() const = 0;
  // nullptr for an id the store does not know.
  virtual const Product* WithID(const std::string& id) const = 0;
  // Opens the purchase dialog; the outcome reaches the listener on a later frame.
  virtual void InitiatePurchase(const std::string& productId) = 0;
  // Ends the product's pending purchase in the store (no-op when none is pending).
  virtual void ConfirmPendingPurchase(const Product& product) = 0;
};

class IStoreListener {
 public:
  virtual ~IStoreListener() = default;

  virtual void OnInitialized(IStoreController& controller) = 0;
  virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
  // A purchase with its receipt: Complete ends it in the store at once, Pending keeps it until
  // ConfirmPendingPurchase. Pending purchases are delivered again after the next Initialize.
  virtual PurchaseProcessingResult ProcessPurchase(const Product& product) = 0;
  virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
};

class IStorePurchasing {
 public:
  virtual ~IStorePurchasing() = default;

  // The listener stays the caller's. A second Initialize replaces the listener and answers anew.
  virtual void Initialize(const std::vector<ProductDefinition>& products,
                          IStoreListener* listener) = 0;
};

}  // namespace sdk::purchases
