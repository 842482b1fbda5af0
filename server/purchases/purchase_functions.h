// PurchaseFunctions: the title's check of a platform store receipt, run by the embedded
// backend's ValidateGooglePlayPurchase and ValidateIOSReceipt (whose receipt data is the store
// receipt's payload, {"json": purchase data, "signature": ...}, checked the same way). A receipt
// counts once: its purchase data must carry the store signature made with the title's signing key,
// be for a bundle the title sells, and not have been granted before; then the bundle's currencies,
// items and drop tables go to the player's state together with the receipt's digest, in one save.
//
//   PurchaseFunctions::Register(backend, settings.Purchases.ReceiptSigningKey);
//
// Refusals use the service's codes: InvalidReceipt (1021) for a receipt that is malformed, too
// large or not signed with the key, NoMatchingCatalogItemForReceipt (1178) for a product the
// title does not sell, ReceiptAlreadyUsed (1022) for a second use. The price and currency the
// client reports are logged and recorded, never used for the grant.
#pragma once

#include <cstdint>
#include <string>

#include "platform/sdk/backend/local_backend.h"

namespace zq {

class PurchaseFunctions {
 public:
  // Receipts (purchase data and signature) larger than this are refused unread.
  static constexpr size_t kMaxReceiptBytes = 16 * 1024;
  static constexpr size_t kMaxSignatureBytes = 1024;

  // Installs the receipt check on `backend` with the store's signing key; an empty key
  // verifies nothing, so every receipt is refused.
  static void Register(sdk::backend::LocalBackend& backend, std::string signingKey);

  static sdk::backend::PurchaseValidationOutcome ValidateGooglePlay(
      sdk::backend::LocalBackend& backend, const std::string& signingKey,
      const std::string& playerId, const sdk::backend::ValidateGooglePlayPurchaseRequest& request,
      int64_t nowMillis);
  static sdk::backend::PurchaseValidationOutcome ValidateIOS(
      sdk::backend::LocalBackend& backend, const std::string& signingKey,
      const std::string& playerId, const sdk::backend::ValidateIOSReceiptRequest& request,
      int64_t nowMillis);
};

}  // namespace zq
