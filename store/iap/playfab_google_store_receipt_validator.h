// PlayFabGoogleStoreReceiptValidator: the Google Play receipt check through the backend's
// ValidateGooglePlayPurchase. It sends the purchase data and its signature from the receipt,
// the product's ISO currency code and its price in cents (the localized decimal price times 100,
// truncated); the backend verifies the receipt and grants the bundle. Answers: the product, or
// PurchaseReceiptAlreadyUsed (backend 1022) / PlayFabAPICallError (any other backend error) with
// the backend's report as details. A receipt that cannot be read, or a price that is not a
// non-negative decimal, fails with InAppPurchaseError before anything is sent.
//
//   validator.ValidatePurchaseReceipt(product).OnSuccess(...).OnFail(...);
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "store/iap/i_store_purchase_receipt_validator.h"

namespace zq {

class PlayFabGoogleStoreReceiptValidator final : public IStorePurchaseReceiptValidator {
 public:
  Promise<sdk::purchases::Product>& ValidatePurchaseReceipt(
      const sdk::purchases::Product& product) override;

  // "4.999" → 499; none for text that is not a non-negative decimal or does not fit.
  static std::optional<uint32_t> PriceInCents(std::string_view localizedPrice);

 private:
  Promise<sdk::purchases::Product> promise_;
  sdk::purchases::Product product_;
  uint64_t validation_ = 0;
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace zq
