// DummyStoreReceiptValidator: accepts every receipt at once. For tests only: the game never
// binds it, so no build grants a purchase without the backend's check.
#pragma once

#include "store/iap/i_store_purchase_receipt_validator.h"

namespace zq::testing {

class DummyStoreReceiptValidator final : public IStorePurchaseReceiptValidator {
 public:
  Promise<sdk::purchases::Product>& ValidatePurchaseReceipt(
      const sdk::purchases::Product& product) override {
    promise_.Reset();
    ++validations;
    promise_.Fulfill(product);
    return promise_;
  }
  int validations = 0;

 private:
  Promise<sdk::purchases::Product> promise_;
};

}  // namespace zq::testing
