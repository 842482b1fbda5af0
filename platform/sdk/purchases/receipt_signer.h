// sdk::purchases::ReceiptSigner and ReceiptVerifier: the signature of the local store's receipts.
// The store stand-in signs a receipt's purchase data (its JSON text) with an Ed25519 private key
// of its own, as a platform store signs with a key the game never holds; the backend checks the
// signature with the matching public key only. Signatures travel in standard Base64.
//
// The key pair lives in the store stand-in's key folder (the data folder in the app): the
// private key in kPrivateKeyFile, readable by its owner only, made on first use; the public key
// beside it in kPublicKeyFile, which the backend reads. Nothing here is ever shipped content.
//
//   ReceiptSigner signer = ReceiptSigner::LoadOrCreate(dataFolder);   // the store stand-in
//   std::string signature = signer.Sign(json);
//   ReceiptVerifier verifier = ReceiptVerifier::FromFile(dataFolder /
//   ReceiptSigner::kPublicKeyFile); bool genuine = verifier.Verify(json, signature);   // false for
//   any change to either
//
// Not for: real store receipts (each store's own certificates).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace sdk::purchases {

namespace internal {
struct KeyDeleter {
  void operator()(void* key) const;
};
using Key = std::shared_ptr<void>;
}  // namespace internal

class ReceiptSigner {
 public:
  static constexpr const char* kPrivateKeyFile = "store_signing_key.pem";
  static constexpr const char* kPublicKeyFile = "store_public_key.pem";

  // A signer without a key: signs nothing (Sign gives "").
  ReceiptSigner() = default;
  // A signer with a new key of its own, kept in memory only (tests).
  static ReceiptSigner Generate();
  // The key of `folder`'s kPrivateKeyFile, made there (owner-only) with kPublicKeyFile beside
  // it when there is none; without a folder or a usable file, a signer without a key, with
  // the reason in `error`.
  static ReceiptSigner LoadOrCreate(const std::filesystem::path& folder,
                                    std::string* error = nullptr);

  bool HasKey() const { return key_ != nullptr; }
  std::string Sign(std::string_view purchaseJson) const;
  // The public key of this signer in PEM text, "" without a key.
  std::string PublicKeyPem() const;

  // Standard Base64 with padding, and its reverse (false for text that is not Base64).
  static std::string Base64(std::string_view bytes);
  static bool FromBase64(std::string_view text, std::string& bytes);

 private:
  internal::Key key_;
};

class ReceiptVerifier {
 public:
  // A verifier without a key: verifies nothing.
  ReceiptVerifier() = default;
  // The Ed25519 public key of the PEM text; a verifier without a key when it is not one.
  static ReceiptVerifier FromPem(std::string_view publicKeyPem);
  static ReceiptVerifier FromFile(const std::filesystem::path& publicKeyFile);

  bool HasKey() const { return key_ != nullptr; }
  bool Verify(std::string_view purchaseJson, std::string_view signature) const;

 private:
  internal::Key key_;
};

}  // namespace sdk::purchases
