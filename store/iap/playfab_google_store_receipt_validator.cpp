/*
 * Checks a Google Play purchase with the backend and reports the result through a promise, and
 * also holds the decimal price parser. A validation parses the receipt, then the price, then
 * resolves the connection, so bad input is reported before a missing connection is. What passes
 * goes out as one request whose callbacks settle the member promise later. That promise and the
 * stored product belong to the latest call only; a per-call number keeps older answers from
 * settling it.
 */
#include "store/iap/playfab_google_store_receipt_validator.h"

#include <functional>
#include <limits>

#include "backend/transport/i_web_request_system.h"
#include "backend/transport/send_playfab_request.h"
#include "frame/locator/containers.h"
#include "frame/logging/logger_util.h"
#include "platform/engine/log/log.h"
#include "platform/sdk/backend/error.h"
#include "store/iap/google_store_purchase_receipt.h"

namespace zq {

// Reads digits, an optional dot and more digits using integers only, so no floating-point rounding
// can shift a cent. "12.5" gives 12 units and 50 cents, hence 1250. Signs, spaces, currency
// symbols and a decimal comma are refused.
std::optional<uint32_t> PlayFabGoogleStoreReceiptValidator::PriceInCents(std::string_view text) {
  if (text.empty() || text.size() > 32) return std::nullopt;
  uint64_t units = 0;
  size_t i = 0;
  bool digits = false;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    units = units * 10 + static_cast<uint64_t>(text[i] - '0');
    digits = true;
    // Checked at each digit, which keeps units small enough that neither the next multiplication
    // by ten nor the later one by a hundred can overflow 64 bits.
    if (units > std::numeric_limits<uint32_t>::max()) return std::nullopt;
  }
  uint64_t cents = 0;
  if (i < text.size() && text[i] == '.') {
    ++i;
    // The place decides the weight: the first decimal counts tens of cents, the second single
    // cents. Later ones are consumed without being added, so they truncate but must still be
    // digits.
    for (int place = 0; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++place) {
      if (place == 0) cents += static_cast<uint64_t>(text[i] - '0') * 10;
      if (place == 1) cents += static_cast<uint64_t>(text[i] - '0');
      digits = true;
    }
  }
  // One digit on either side of the dot is enough: "5." gives 500 and ".5" gives 50, but "." alone
  // fails. Leftover text fails too, as in "1,99", where reading stops at the comma.
  if (!digits || i != text.size()) return std::nullopt;
  // The units fitted in 32 bits, but the cents may not: "42949672.95" is the largest price
  // accepted.
  const uint64_t total = units * 100 + cents;
  if (total > std::numeric_limits<uint32_t>::max()) return std::nullopt;
  return static_cast<uint32_t>(total);
}

Promise<sdk::purchases::Product>& PlayFabGoogleStoreReceiptValidator::ValidatePurchaseReceipt(
    const sdk::purchases::Product& product) {
  // The returned reference is to this member, so a new call also resets the promise an earlier
  // caller holds.
  promise_.Reset();
  const uint64_t validation = ++validation_;
  engine::Log::Warning("PlayFabGoogleStoreReceiptValidator.ValidatePurchaseReceipt: " +
                       product.definition.id);
  // Copied because the success callback runs later and answers with the product, when the caller's
  // reference may no longer be valid.
  product_ = product;
  std::string why;
  std::optional<GoogleStorePurchaseReceipt> receipt =
      GoogleStorePurchaseReceipt::FromJson(product.receipt, &why);
  if (!receipt) {
    promise_.ReportFail(ZqError(ZqErrorCode::InAppPurchaseError,
                                "Unreadable receipt for " + product.definition.id + ": " + why));
    return promise_;
  }
  std::optional<uint32_t> cents = PriceInCents(product.metadata.localizedPrice);
  if (!cents) {
    promise_.ReportFail(ZqError(ZqErrorCode::InAppPurchaseError,
                                "Product " + product.definition.id + " has no valid price '" +
                                    product.metadata.localizedPrice + "'"));
    return promise_;
  }
  auto web = Containers::TryResolve<IWebRequestSystem>();
  auto client = Containers::TryResolve<sdk::backend::IBackendClient>();
  if (!web || !client) {
    promise_.ReportFail(ZqError(ZqErrorCode::PlayFabAPICallError, "No backend connection"));
    return promise_;
  }
  sdk::backend::ValidateGooglePlayPurchaseRequest request;
  request.CurrencyCode = product.metadata.isoCurrencyCode;
  request.PurchasePrice = *cents;
  request.ReceiptJson = receipt->Payload.json;
  request.Signature = receipt->Payload.signature;
  std::function<void(const sdk::backend::ValidateGooglePlayPurchaseResult&)> onSuccess =
      [this, alive = std::weak_ptr<char>(alive_),
       validation](const sdk::backend::ValidateGooglePlayPurchaseResult& result) {
        // Drops the answer if the validator is gone or a newer call has begun; otherwise an old
        // reply could fulfil the new call's promise with the wrong product.
        if (!alive.lock() || validation != validation_) return;
        engine::Log::Warning("PlayFabGoogleStoreReceiptValidator.OnValidationSuccess: " +
                             std::to_string(result.Fulfillments.size()) + " fulfilment(s)");
        promise_.Fulfill(product_);
      };
  std::function<void(const PlayFabError&)> onError = [this, alive = std::weak_ptr<char>(alive_),
                                                      validation](const PlayFabError& e) {
    if (!alive.lock() || validation != validation_) return;
    engine::Log::Warning("PlayFabGoogleStoreReceiptValidator.OnValidationFailure: " + e.ToString());
    // The backend's final refusals keep their meaning; anything else may pass another time.
    ZqErrorCode code = ZqErrorCode::PlayFabAPICallError;
    if (e.ErrorCode == sdk::backend::ErrorCodes::ReceiptAlreadyUsed) {
      code = ZqErrorCode::PurchaseReceiptAlreadyUsed;
    } else if (e.ErrorCode == sdk::backend::ErrorCodes::InvalidReceipt ||
               e.ErrorCode == sdk::backend::ErrorCodes::NoMatchingCatalogItemForReceipt) {
      code = ZqErrorCode::InvalidReceipt;
    }
    promise_.ReportFail(ZqError(code, e.ErrorReport()));
  };
  SendPlayfabRequest(*web,
                     MakePlayfabRequestData<sdk::backend::ValidateGooglePlayPurchaseResult>(
                         client, &sdk::backend::IBackendClient::ValidateGooglePlayPurchase,
                         std::move(request), "ValidateGooglePlayPurchase"),
                     std::move(onSuccess), std::move(onError));
  return promise_;
}

}  // namespace zq
