/*
 * Turns an App Store receipt into one backend check and settles a promise with the outcome. A call
 * extracts the payload, converts the price with the Google validator's parser, resolves the
 * connection and only then sends; a step that fails settles the promise and returns early. The
 * backend's answer arrives through two callbacks that settle that same promise. Since successive
 * calls share the promise and the remembered product, a counter ties each callback to the call
 * that made it.
 */
#include "store/iap/playfab_apple_store_receipt_validator.h"

#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "backend/transport/i_web_request_system.h"
#include "backend/transport/send_playfab_request.h"
#include "frame/locator/containers.h"
#include "platform/engine/log/log.h"
#include "platform/sdk/backend/error.h"
#include "store/iap/playfab_google_store_receipt_validator.h"

namespace zq {

namespace {

// The receipt's "Payload" entry; none when the receipt is not a JSON object with a text payload.
std::optional<std::string> ReadPayload(const std::string& receipt) {
  // The size is tested before parsing, so an oversized text is refused without the cost of
  // building a JSON tree.
  if (receipt.empty() || receipt.size() > PlayFabAppleStoreReceiptValidator::kMaxReceiptBytes) {
    return std::nullopt;
  }
  // With exceptions off, malformed text gives a discarded value, which is_object() rejects
  // together with arrays and bare values.
  nlohmann::json map = nlohmann::json::parse(receipt, nullptr, /*allow_exceptions=*/false);
  if (!map.is_object()) return std::nullopt;
  auto payload = map.find("Payload");
  if (payload == map.end() || !payload->is_string()) return std::nullopt;
  return payload->get<std::string>();
}

}  // namespace

// Starts from the general PlayFabAPICallError and narrows it for three backend codes, two of which
// share InvalidReceipt. The local payload check also ends here, passing InvalidReceipt itself so
// that callers see the same error as for a backend refusal.
void PlayFabAppleStoreReceiptValidator::Fail(int32_t backendCode, const std::string& report) {
  ZqErrorCode code = ZqErrorCode::PlayFabAPICallError;
  if (backendCode == sdk::backend::ErrorCodes::InvalidReceipt ||
      backendCode == sdk::backend::ErrorCodes::NoMatchingCatalogItemForReceipt) {
    code = ZqErrorCode::InvalidReceipt;
  } else if (backendCode == sdk::backend::ErrorCodes::ReceiptAlreadyUsed) {
    code = ZqErrorCode::PurchaseReceiptAlreadyUsed;
  }
  promise_.ReportFail(ZqError(code, report));
}

Promise<sdk::purchases::Product>& PlayFabAppleStoreReceiptValidator::ValidatePurchaseReceipt(
    const sdk::purchases::Product& product) {
  promise_.Reset();
  // Counted before the early returns, so even a call that fails locally makes answers to earlier
  // requests stale.
  const uint64_t validation = ++validation_;
  engine::Log::Warning("PlayFabAppleStoreReceiptValidator.ValidatePurchaseReceipt: " +
                       product.definition.id);
  product_ = product;
  std::optional<std::string> payload = ReadPayload(product.receipt);
  if (!payload) {
    Fail(sdk::backend::ErrorCodes::InvalidReceipt, "Receipt was null");
    return promise_;
  }
  std::optional<uint32_t> cents =
      PlayFabGoogleStoreReceiptValidator::PriceInCents(product.metadata.localizedPrice);
  // The request field is a signed 32-bit number while the parser allows the full unsigned range:
  // "21474836.47" still passes, "21474836.48" is refused here instead of turning negative in the
  // cast below.
  if (!cents || *cents > static_cast<uint32_t>(std::numeric_limits<int32_t>::max())) {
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
  sdk::backend::ValidateIOSReceiptRequest request;
  request.ReceiptData = std::move(*payload);
  request.CurrencyCode = product.metadata.isoCurrencyCode;
  request.PurchasePrice = static_cast<int32_t>(*cents);
  std::function<void(const sdk::backend::ValidateIOSReceiptResult&)> onSuccess =
      [this, alive = std::weak_ptr<char>(alive_),
       validation](const sdk::backend::ValidateIOSReceiptResult& result) {
        // The weak pointer must be tested first: once the validator is destroyed, reading
        // validation_ would touch freed memory.
        if (!alive.lock() || validation != validation_) return;
        engine::Log::Warning("PlayFabAppleStoreReceiptValidator.OnValidationSuccess: " +
                             std::to_string(result.Fulfillments.size()) + " fulfilment(s)");
        promise_.Fulfill(product_);
      };
  std::function<void(const PlayFabError&)> onError = [this, alive = std::weak_ptr<char>(alive_),
                                                      validation](const PlayFabError& e) {
    if (!alive.lock() || validation != validation_) return;
    engine::Log::Warning("PlayFabAppleStoreReceiptValidator.OnValidationFailure: " + e.ToString());
    Fail(e.ErrorCode, e.ErrorReport());
  };
  SendPlayfabRequest(*web,
                     MakePlayfabRequestData<sdk::backend::ValidateIOSReceiptResult>(
                         client, &sdk::backend::IBackendClient::ValidateIOSReceipt,
                         std::move(request), "ValidateIOSReceipt"),
                     std::move(onSuccess), std::move(onError));
  return promise_;
}

}  // namespace zq
