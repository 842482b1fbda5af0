/*
 * Plays a store inside the process: requests go through a queue and are answered to one listener,
 * and a purchase lives in pending_ until it is confirmed. Initialize has to come first, because it
 * sets the listener and leads to the product list that purchases are looked up in. A purchase is
 * built, written to the device storage and only then handed to the listener. A Complete answer
 * confirms it at once; otherwise it waits for ConfirmPendingPurchase and is offered again after
 * the next successful initialisation.
 */
#include "platform/sdk/purchases/local_store_purchasing.h"

#include <algorithm>
#include <utility>

#include "base/json/json_writer.h"
#include "base/json/text_reader.h"
#include "base/time.h"
#include "platform/engine/log/log.h"

namespace sdk::purchases {
namespace {

// The receipt's three layers, in the store's shape.
struct PurchaseData {
  std::string orderId;
  std::string packageName;
  std::string productId;
  int64_t purchaseTime = 0;
  int32_t purchaseState = 0;
  std::string purchaseToken;
  BASE_JSON_FIELDS(PurchaseData, BASE_JSON_FIELD(orderId), BASE_JSON_FIELD(packageName),
                   BASE_JSON_FIELD(productId), BASE_JSON_FIELD(purchaseTime),
                   BASE_JSON_FIELD(purchaseState), BASE_JSON_SECRET_FIELD(purchaseToken))
};

struct Payload {
  // Holds the PurchaseData as text, not as a nested object, because the signature covers exactly
  // these bytes.
  std::string json;
  std::string signature;
  BASE_JSON_FIELDS(Payload, BASE_JSON_FIELD(json), BASE_JSON_FIELD(signature))
};

struct Receipt {
  std::string Store;
  std::string TransactionID;
  // The JSON text of the Payload struct, so a reader parses three times: receipt, payload, then
  // purchase data.
  std::string Payload;
  BASE_JSON_FIELDS(Receipt, BASE_JSON_FIELD(Store), BASE_JSON_FIELD(TransactionID),
                   BASE_JSON_FIELD(Payload))
};

// The pending purchases as the device keeps them.
struct StoredPurchase {
  std::string productId;
  std::string transactionId;
  std::string receipt;
  BASE_JSON_FIELDS(StoredPurchase, BASE_JSON_FIELD(productId), BASE_JSON_FIELD(transactionId),
                   BASE_JSON_SECRET_FIELD(receipt))
};

struct StoredState {
  // Kept beside the purchases so that a later run goes on counting and does not reuse a purchase
  // token.
  int64_t sequence = 0;
  std::vector<StoredPurchase> pending;
  BASE_JSON_FIELDS(StoredState, BASE_JSON_FIELD(sequence), BASE_JSON_FIELD(pending))
};

}  // namespace

std::string_view PurchaseFailureReasonName(PurchaseFailureReason reason) {
  switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable:
      return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending:
      return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable:
      return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid:
      return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled:
      return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined:
      return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction:
      return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown:
      return "Unknown";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "Unknown";
}

LocalStorePurchasing::LocalStorePurchasing(PurchasesSettings settings,
                                           engine::Preferences* deviceStorage,
                                           const std::filesystem::path& keyFolder)
    : LocalStorePurchasing(std::move(settings), ReceiptSigner(), deviceStorage) {
  // The key is read (or made) when the first receipt is signed: reading it costs more than the
  // rest of the store's start, and most runs buy nothing.
  keyFolder_ = keyFolder;
  // The delegated constructor leaves this true, which is right for a signer passed in; false makes
  // Signer() load the key on first use.
  signerLoaded_ = false;
}

const ReceiptSigner& LocalStorePurchasing::Signer() const {
  if (!signerLoaded_) {
    // Set before loading, so a failed load is not tried again: one warning is logged and this
    // store's receipts stay unsigned.
    signerLoaded_ = true;
    std::string error;
    signer_ = ReceiptSigner::LoadOrCreate(keyFolder_, &error);
    if (!signer_.HasKey()) {
      engine::Log::Warning("Store: no receipt signing key (" + error + "); receipts go unsigned");
    }
  }
  return signer_;
}

LocalStorePurchasing::LocalStorePurchasing(PurchasesSettings settings, ReceiptSigner signer,
                                           engine::Preferences* deviceStorage)
    : settings_(std::move(settings)),
      deviceStorage_(deviceStorage),
      signer_(std::move(signer)),
      queue_("store") {
  LoadPending();
}

void LocalStorePurchasing::LoadPending() {
  if (deviceStorage_ == nullptr || !deviceStorage_->HasKey(kStorageKey)) return;
  auto stored = base::json::ParseJsonText<StoredState>(deviceStorage_->GetString(kStorageKey),
                                                       base::json::ReadMode::Lenient);
  // Unreadable text leaves the list empty and the count at 0; the stored text stays until the next
  // StorePending overwrites it.
  if (!stored) {
    engine::Log::Error("Store: the pending purchases kept on the device cannot be read (" +
                       stored.Error().ToString() + "); none are delivered");
    return;
  }
  // A negative count is raised to 0, so the next purchase is number 1.
  sequence_ = std::max<int64_t>(0, stored->sequence);
  for (StoredPurchase& p : stored->pending) {
    // Deliver needs both ids, one to find the product and one to match the pending entry. An entry
    // skipped here is gone from the device after the next StorePending.
    if (p.productId.empty() || p.transactionId.empty()) continue;
    pending_.push_back({std::move(p.productId), std::move(p.transactionId), std::move(p.receipt)});
  }
}

// Writes the whole list and the count anew, so it has to follow each change to pending_ once
// loading is done.
void LocalStorePurchasing::StorePending() {
  if (deviceStorage_ == nullptr) return;
  StoredState state;
  state.sequence = sequence_;
  for (const Pending& p : pending_)
    state.pending.push_back({p.productId, p.transactionId, p.receipt});
  deviceStorage_->SetString(kStorageKey, base::json::ToJsonText(state));
  deviceStorage_->Save();
}

LocalStorePurchasing::~LocalStorePurchasing() = default;

void LocalStorePurchasing::Initialize(const std::vector<ProductDefinition>& products,
                                      IStoreListener* listener) {
  ++initializeRequests_;
  // Listener and products change at once while the answer waits in the queue; two calls before it
  // runs give two answers, both using the later arguments.
  listener_ = listener;
  requested_ = products;
  queue_.Post([this] { FinishInitialize(); });
}

void LocalStorePurchasing::SetNextPurchaseOutcome(PurchaseOutcome outcome,
                                                  PurchaseFailureReason reason) {
  nextOutcome_ = outcome;
  nextReason_ = reason;
}

void LocalStorePurchasing::FinishInitialize() {
  if (listener_ == nullptr) return;
  if (initFailure_) {
    // Copied and cleared before the callback, so the failure counts for one initialisation and a
    // new one set by the listener is kept.
    const InitializationFailureReason reason = *initFailure_;
    initFailure_.reset();
    initialized_ = false;
    listener_->OnInitializeFailed(reason);
    return;
  }
  // Rebuilding the list invalidates pointers that WithID returned earlier.
  products_.clear();
  bool anyAvailable = false;
  for (const ProductDefinition& definition : requested_) {
    Product product;
    product.definition = definition;
    auto it = std::find_if(settings_.Products.begin(), settings_.Products.end(),
                           [&](const StoreProductSettings& p) { return p.Id == definition.id; });
    if (it != settings_.Products.end()) {
      product.metadata = {it->PriceText, it->Price, it->Currency, it->Title};
      product.availableToPurchase = true;
      anyAvailable = true;
    }
    // Products missing from the settings are listed too, but cannot be bought. Asked for a and b
    // with only a in the settings, initialisation succeeds and buying b fails with
    // ProductUnavailable.
    products_.push_back(std::move(product));
  }
  // An empty request is not a failure: it initialises with no products.
  if (!requested_.empty() && !anyAvailable) {
    // As a store answers when it sells none of the products asked for.
    initialized_ = false;
    listener_->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable);
    return;
  }
  initialized_ = true;
  listener_->OnInitialized(*this);
  // Purchases left pending (by this run or an earlier one) are delivered again.
  const std::vector<Pending> pending = pending_;
  // The loop needs the copy because Deliver can confirm a purchase and erase it from pending_. An
  // entry confirmed meanwhile is skipped by Deliver's own check.
  for (const Pending& purchase : pending) Deliver(purchase);
}

void LocalStorePurchasing::AddPendingPurchase(const std::string& productId) {
  // The product id is not checked here; if the product list lacks it, Deliver does nothing and the
  // purchase stays pending.
  pending_.push_back(MakePurchase(productId));
  StorePending();
  if (initialized_) {
    // Queued by value, since pending_ may change before the delivery runs.
    const Pending purchase = pending_.back();
    queue_.Post([this, purchase] { Deliver(purchase); });
  }
}

const Product* LocalStorePurchasing::WithID(const std::string& id) const {
  auto it = std::find_if(products_.begin(), products_.end(),
                         [&](const Product& p) { return p.definition.id == id; });
  return it != products_.end() ? &*it : nullptr;
}

Product* LocalStorePurchasing::Find(const std::string& id) {
  // The cast is allowed because products_ belongs to this object, which is not const here.
  return const_cast<Product*>(std::as_const(*this).WithID(id));
}

void LocalStorePurchasing::InitiatePurchase(const std::string& productId) {
  purchaseRequests_.push_back(productId);
  // Outcome and reason are taken and reset at the call, not when the queue runs. After one Fails
  // setting, two purchases in a row get Fails and then Succeeds, even if the first is refused for
  // another reason.
  const PurchaseOutcome outcome = nextOutcome_;
  const PurchaseFailureReason reason = nextReason_;
  nextOutcome_ = PurchaseOutcome::Succeeds;
  nextReason_ = PurchaseFailureReason::Unknown;
  queue_.Post([this, productId, outcome, reason] {
    if (listener_ == nullptr) return;
    const Product* product = WithID(productId);
    // Carries just the id, so the listener still learns which product failed when the list does
    // not have it.
    Product unknown;
    unknown.definition.id = productId;
    auto fail = [&](PurchaseFailureReason why) {
      listener_->OnPurchaseFailed(product != nullptr ? *product : unknown, why);
    };
    if (!initialized_) return fail(PurchaseFailureReason::PurchasingUnavailable);
    if (product == nullptr || !product->availableToPurchase) {
      return fail(PurchaseFailureReason::ProductUnavailable);
    }
    const bool alreadyPending =
        std::any_of(pending_.begin(), pending_.end(),
                    [&](const Pending& p) { return p.productId == productId; });
    // Tested before the chosen outcome, so a second purchase of a pending product is refused even
    // when NeverReports was set.
    if (alreadyPending) return fail(PurchaseFailureReason::ExistingPurchasePending);
    if (outcome == PurchaseOutcome::NeverReports) return;
    if (outcome == PurchaseOutcome::Fails) return fail(reason);
    pending_.push_back(MakePurchase(productId));
    // Stored before delivery, so a run that ends inside ProcessPurchase leaves the purchase for
    // the next one.
    StorePending();
    // Deliver takes a reference and may erase the entry from pending_, so it must get a copy and
    // not the element itself.
    const Pending purchase = pending_.back();
    Deliver(purchase);
  });
}

LocalStorePurchasing::Pending LocalStorePurchasing::MakePurchase(const std::string& productId) {
  // Raised before use: the first purchase gets token local-purchase-token-1, and a store that
  // loaded count 7 goes on with 8.
  ++sequence_;
  PurchaseData data;
  data.orderId = "LOCAL." + std::to_string(base::ToUnixMillis(base::UtcNow())) + "-" +
                 std::to_string(sequence_);
  data.packageName = settings_.PackageName;
  data.productId = productId;
  data.purchaseTime = base::ToUnixMillis(base::UtcNow());
  data.purchaseState = 0;
  data.purchaseToken = "local-purchase-token-" + std::to_string(sequence_);
  Payload payload;
  payload.json = base::json::ToJsonText(data);
  // Signs the very string stored in json; a checker must verify that string as it stands, because
  // writing the JSON again could change its bytes.
  payload.signature = Signer().Sign(payload.json);
  Receipt receipt;
  receipt.Store = settings_.Store;
  // The purchase token, not orderId, is the transaction id that pending_ and confirmed_ keep.
  receipt.TransactionID = data.purchaseToken;
  receipt.Payload = base::json::ToJsonText(payload);
  return {productId, receipt.TransactionID, base::json::ToJsonText(receipt)};
}

void LocalStorePurchasing::Deliver(const Pending& purchase) {
  if (listener_ == nullptr) return;
  // Compares transaction ids, not product ids: by the time a queued delivery runs, its purchase
  // may be confirmed and the same product bought again.
  auto stillPending = [&] {
    return std::any_of(pending_.begin(), pending_.end(),
                       [&](const Pending& p) { return p.transactionId == purchase.transactionId; });
  };
  Product* product = Find(purchase.productId);
  if (product == nullptr || !stillPending()) return;
  product->hasReceipt = true;
  product->receipt = purchase.receipt;
  product->transactionID = purchase.transactionId;
  // The listener may confirm inside ProcessPurchase, which clears the receipt on the stored
  // product; the copy keeps what it was given intact.
  const Product delivered = *product;
  if (listener_->ProcessPurchase(delivered) == PurchaseProcessingResult::Complete) {
    ConfirmPendingPurchase(delivered);
  }
}

void LocalStorePurchasing::ConfirmPendingPurchase(const Product& product) {
  auto it = std::find_if(pending_.begin(), pending_.end(),
                         [&](const Pending& p) { return p.productId == product.definition.id; });
  // Nothing pending for the product, as after an earlier confirmation, means nothing is recorded
  // or written.
  if (it == pending_.end()) return;
  // The id is copied out first, because erase invalidates the iterator.
  confirmed_.push_back(it->transactionId);
  pending_.erase(it);
  StorePending();
  // If the caller passed the pointer from WithID, product is this same object and loses its
  // receipt here too; its definition, used for the lookup, stays.
  if (Product* own = Find(product.definition.id)) {
    own->hasReceipt = false;
    own->receipt.clear();
    own->transactionID.clear();
  }
}

std::vector<std::string> LocalStorePurchasing::PendingTransactions() const {
  std::vector<std::string> ids;
  for (const Pending& p : pending_) ids.push_back(p.transactionId);
  return ids;
}

}  // namespace sdk::purchases
