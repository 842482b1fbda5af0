/*
 * Hashes bytes to 128 bits and converts the value to and from hexadecimal text. Compute folds
 * 16-byte blocks into two running halves, adds the leftover bytes and the length, then mixes the
 * halves into each other. Results serve as stored checksums and version names, so a change to a
 * constant, a rotation or the step order invalidates existing ones.
 */
#include "platform/engine/bundles/hash128.h"

namespace engine {
namespace {

constexpr uint64_t kC1 = 0x87c37b91114253d5ull;
constexpr uint64_t kC2 = 0x4cf5ad432745937full;

// `r` must be from 1 to 63, since a shift by 64 is undefined.
uint64_t Rotl(uint64_t x, int r) {
  return (x << r) | (x >> (64 - r));
}

// Each step can be undone, so two different inputs never give the same output.
uint64_t Mix(uint64_t k) {
  k ^= k >> 33;
  k *= 0xff51afd7ed558ccdull;
  k ^= k >> 33;
  k *= 0xc4ceb9fe1a85ec53ull;
  k ^= k >> 33;
  return k;
}

// Builds the value byte by byte, so the hash is the same on hosts of either byte order. Eight
// readable bytes are required.
uint64_t ReadLittleEndian(const unsigned char* p) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

// One hexadecimal digit's value (either case), or -1 for any other character.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

Hash128 Hash128::Compute(std::string_view bytes) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t length = bytes.size();
  const size_t blocks = length / 16;
  uint64_t h1 = 0;
  uint64_t h2 = 0;
  for (size_t i = 0; i < blocks; ++i) {
    uint64_t k1 = ReadLittleEndian(data + i * 16);
    uint64_t k2 = ReadLittleEndian(data + i * 16 + 8);
    k1 *= kC1;
    k1 = Rotl(k1, 31);
    k1 *= kC2;
    h1 ^= k1;
    h1 = Rotl(h1, 27);
    h1 += h2;
    h1 = h1 * 5 + 0x52dce729;
    k2 *= kC2;
    k2 = Rotl(k2, 33);
    k2 *= kC1;
    h2 ^= k2;
    h2 = Rotl(h2, 31);
    h2 += h1;
    h2 = h2 * 5 + 0x38495ab5;
  }
  const unsigned char* tail = data + blocks * 16;
  const size_t rest = length & 15;
  uint64_t k1 = 0;
  uint64_t k2 = 0;
  // Leftover bytes 8 to 14 go to k2 and the first eight to k1, lowest byte first. For 37 bytes
  // there are two blocks and a rest of 5, so k1 alone is filled.
  for (size_t i = rest; i > 8; --i) k2 = (k2 << 8) | tail[i - 1];
  for (size_t i = rest < 8 ? rest : 8; i > 0; --i) k1 = (k1 << 8) | tail[i - 1];
  if (rest > 8) {
    k2 *= kC2;
    k2 = Rotl(k2, 33);
    k2 *= kC1;
    h2 ^= k2;
  }
  if (rest > 0) {
    k1 *= kC1;
    k1 = Rotl(k1, 31);
    k1 *= kC2;
    h1 ^= k1;
  }
  // Missing tail bytes count as zero, so the length is what separates a text from the same text
  // with a zero byte added.
  h1 ^= length;
  h2 ^= length;
  h1 += h2;
  h2 += h1;
  h1 = Mix(h1);
  h2 = Mix(h2);
  h1 += h2;
  h2 += h1;
  return Hash128{h1, h2};
}

std::optional<Hash128> Hash128::Parse(std::string_view text) {
  if (text.empty() || text.size() > 32) return std::nullopt;
  Hash128 out;
  for (char c : text) {
    const int v = HexDigit(c);
    if (v < 0) return std::nullopt;
    // The top four bits of the low half move up before it shifts. "1f" gives low 1, then 31; with
    // at most 32 digits nothing falls off the high half.
    out.high = (out.high << 4) | (out.low >> 60);
    out.low = (out.low << 4) | static_cast<uint64_t>(v);
  }
  return out;
}

std::string Hash128::ToString() const {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text(32, '0');
  uint64_t h = high;
  uint64_t l = low;
  // Fills from the last digit back and keeps leading zeros, so the value 1 prints as 31 zeros and
  // a 1.
  for (int i = 31; i >= 16; --i, l >>= 4) text[static_cast<size_t>(i)] = kHex[l & 0xF];
  for (int i = 15; i >= 0; --i, h >>= 4) text[static_cast<size_t>(i)] = kHex[h & 0xF];
  return text;
}

}  // namespace engine
