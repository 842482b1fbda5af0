// PlayFabAppleStoreReceiptValidator: the App Store receipt check through the backend's
// ValidateIOSReceipt. The store's receipt text is read as a JSON object and its "Payload" entry
// sent as the receipt data, with the product's ISO currency code and its price in cents (the
// localized decimal price times 100, truncated); the backend verifies it and grants the bundle.
// Answers: the product, or InvalidReceipt (backend 1021, also a receipt that cannot be read:
// "Receipt was null"), PurchaseReceiptAlreadyUsed (1022) or PlayFabAPICallError (any other
// backend error), with the backend's report as details.
//
//   validator.ValidatePurchaseReceipt(product).OnSuccess(...).OnFail(...);
#pragma once

#include <cstdint>
#include <memory>

#include "store/iap/i_store_purchase_receipt_validator.h"

namespace zq {

class PlayFabAppleStoreReceiptValidator final : public IStorePurchaseReceiptValidator {
 public:
  // Receipt texts longer than this are not read.
  static constexpr size_t kMaxReceiptBytes = 64 * 1024;

  Promise<sdk::purchases::Product>& ValidatePurchaseReceipt(
      const sdk::purchases::Product& product) override;

 private:
  void Fail(int32_t backendCode, const std::string& report);

  Promise<sdk::purchases::Product> promise_;
  sdk::purchases::Product product_;
  uint64_t validation_ = 0;
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace zq
