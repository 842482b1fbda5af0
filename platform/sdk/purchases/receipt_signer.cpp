#include "platform/sdk/purchases/receipt_signer.h"

#include "base/crypto/sha256.h"

namespace sdk::purchases {
ReceiptSigner::ReceiptSigner(std::string key) : key_(std::move(key)) {}

std::string ReceiptSigner::HmacSha256(std::string_view key, std::string_view message) {
  return base::crypto::HmacSha256(key, message);
}

std::string ReceiptSigner::Base64(std::string_view bytes) {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const uint32_t n = (uint32_t{static_cast<uint8_t>(bytes[i])} << 16) |
                       (uint32_t{static_cast<uint8_t>(bytes[i + 1])} << 8) |
                       uint32_t{static_cast<uint8_t>(bytes[i + 2])};
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += kAlphabet[(n >> 6) & 63];
    out += kAlphabet[n & 63];
  }
  const size_t rest = bytes.size() - i;
  if (rest > 0) {
    uint32_t n = uint32_t{static_cast<uint8_t>(bytes[i])} << 16;
    if (rest == 2) n |= uint32_t{static_cast<uint8_t>(bytes[i + 1])} << 8;
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::string ReceiptSigner::Sign(std::string_view purchaseJson) const {
  if (key_.empty()) return {};
  return Base64(HmacSha256(key_, purchaseJson));
}

bool ReceiptSigner::Verify(std::string_view purchaseJson, std::string_view signature) const {
  if (key_.empty() || signature.empty()) return false;
  const std::string expected = Sign(purchaseJson);
  if (expected.size() != signature.size()) return false;
  // Compared in full whatever the first difference, so timing tells nothing about the key.
  unsigned char difference = 0;
  for (size_t i = 0; i < expected.size(); ++i) {
    difference |= static_cast<unsigned char>(expected[i] ^ signature[i]);
  }
  return difference == 0;
}

}  // namespace sdk::purchases
