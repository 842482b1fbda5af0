// sdk::purchases::ReceiptSigner: signs and checks the purchase data of local store receipts.
// The signature is HMAC-SHA256 of the purchase data's JSON text under the key from settings
// (sdk::PurchasesSettings::ReceiptSigningKey), in standard Base64. The local store signs with
// it; the backend's receipt validation checks with the same key.
//
//   sdk::purchases::ReceiptSigner signer(key);
//   std::string signature = signer.Sign(json);
//   bool genuine = signer.Verify(json, signature);   // false for any change to either
//
// Not for: real store receipts (the store's own public-key signatures).
#pragma once

#include <string>
#include <string_view>

namespace sdk::purchases {

class ReceiptSigner {
 public:
  explicit ReceiptSigner(std::string key);

  // Whether a key was given; an empty key signs nothing (Sign gives "") and verifies nothing.
  bool HasKey() const { return !key_.empty(); }
  std::string Sign(std::string_view purchaseJson) const;
  bool Verify(std::string_view purchaseJson, std::string_view signature) const;

  // HMAC-SHA256 of `message` under `key`, as 32 raw bytes, and standard Base64 with padding.
  static std::string HmacSha256(std::string_view key, std::string_view message);
  static std::string Base64(std::string_view bytes);

 private:
  std::string key_;
};

}  // namespace sdk::purchases
