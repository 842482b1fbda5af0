// engine::Hash128: the 128-bit content hash that names a bundle's version.
//
// Compute hashes bytes (MurmurHash3, x64 128-bit variant, seed 0); the text form is 32
// lowercase hexadecimal digits, the high half first. Parse reads that form back, and also a
// shorter hexadecimal text (an asset version such as "1" reads as the value 1), as version
// texts are written by hand. Not a cryptographic hash: it tells a changed or damaged file from
// the one that was published, not a forged one.
//
//   engine::Hash128 h = engine::Hash128::Compute(bytes);
//   std::string text = h.ToString();                 // "3f2a...": 32 digits
//   std::optional<engine::Hash128> back = engine::Hash128::Parse(text);
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct Hash128 {
  uint64_t high = 0;
  uint64_t low = 0;

  static Hash128 Compute(std::string_view bytes);
  // Nothing for an empty text, more than 32 digits or a character that is not hexadecimal.
  static std::optional<Hash128> Parse(std::string_view text);

  std::string ToString() const;
  bool IsValid() const { return high != 0 || low != 0; }

  friend bool operator==(const Hash128&, const Hash128&) = default;
};

}  // namespace engine
