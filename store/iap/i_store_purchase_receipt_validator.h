// IStorePurchaseReceiptValidator: has the backend check a platform store purchase's receipt
// (and grant its bundle on the server) before the purchase counts. The promise carries the
// product on success, or a ZqError (PurchaseReceiptAlreadyUsed, PlayFabAPICallError, ...).
// Each validator keeps one promise, reset at each validation.
#pragma once

#include "frame/promise/promise.h"
#include "platform/sdk/purchases/store_purchasing.h"

namespace zq {

class IStorePurchaseReceiptValidator {
 public:
  virtual ~IStorePurchaseReceiptValidator() = default;
  virtual Promise<sdk::purchases::Product>& ValidatePurchaseReceipt(
      const sdk::purchases::Product& product) = 0;
};

}  // namespace zq
