// PurchaseFunctions: the title's check of a platform store receipt, run by the embedded
// backend's ValidateGooglePlayPurchase and ValidateIOSReceipt (whose receipt data is the store
// receipt's payload, {"json": purchase data, "signature": ...}, checked the same way). A receipt
// counts once: its purchase data must carry the store's Ed25519 signature, checked with the
// store's public key only (the store alone holds the private key), be for a bundle the title
// sells, and its order id must not have been granted before, whatever the rest of its text; then
// the bundle's currencies, items and drop tables go to the player's state together with the
// order's digest, in one save. A store pack whose stock the player has used up is refused
// before anything is granted.
//
//   PurchaseFunctions::Register(backend, dataFolder /
//   sdk::purchases::ReceiptSigner::kPublicKeyFile);
//
// Refusals use the service's codes: InvalidReceipt (1021) for a receipt that is malformed, too
// large, without an order id or not signed by the store, NoMatchingCatalogItemForReceipt (1178)
// for a product the title does not sell or a store pack out of stock, ReceiptAlreadyUsed (1022)
// for an order granted before. The price and currency the client reports are logged and
// recorded, never used for the grant.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/sdk/backend/local_backend.h"

namespace zq {

class PurchaseFunctions {
 public:
  // Receipts (purchase data and signature) larger than this are refused unread.
  static constexpr size_t kMaxReceiptBytes = 16 * 1024;
  static constexpr size_t kMaxSignatureBytes = 1024;

  // Installs the receipt check on `backend` with the store's public key file, read at each
  // check; while it is missing or not an Ed25519 public key every receipt is refused.
  static void Register(sdk::backend::LocalBackend& backend, std::filesystem::path publicKeyFile);

  static sdk::backend::PurchaseValidationOutcome ValidateGooglePlay(
      sdk::backend::LocalBackend& backend, const std::filesystem::path& publicKeyFile,
      const std::string& playerId, const sdk::backend::ValidateGooglePlayPurchaseRequest& request,
      int64_t nowMillis);
  static sdk::backend::PurchaseValidationOutcome ValidateIOS(
      sdk::backend::LocalBackend& backend, const std::filesystem::path& publicKeyFile,
      const std::string& playerId, const sdk::backend::ValidateIOSReceiptRequest& request,
      int64_t nowMillis);
};

}  // namespace zq
