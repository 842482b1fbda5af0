// SHA-256 (FIPS 180-4), HMAC-SHA256 (RFC 2104) and PBKDF2-HMAC-SHA256 (RFC 8018) of byte
// strings: the local receipt signature, the digests of used receipts and the stored form of a
// password. Results are raw bytes; `Hex` writes them in lower-case hexadecimal.
//
//   std::string mac = base::crypto::HmacSha256(key, message);           // 32 bytes
//   std::string key = base::crypto::Pbkdf2HmacSha256(password, salt, 20000, 32);
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace base::crypto {

std::array<uint8_t, 32> Sha256(std::string_view data);
std::string HmacSha256(std::string_view key, std::string_view message);
// `iterations` at least 1, `length` at least 1 byte.
std::string Pbkdf2HmacSha256(std::string_view password, std::string_view salt, uint32_t iterations,
                             size_t length);
std::string Hex(std::string_view bytes);

}  // namespace base::crypto
