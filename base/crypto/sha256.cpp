/*
 * Hashes byte strings, with keyed hashing and password stretching built on one block function,
 * Compress, which mixes 64 bytes into eight 32-bit words. Sha256 pads a message and feeds it
 * through block by block, and HmacSha256 nests two such hashes. Pbkdf2HmacSha256 uses HmacSha256
 * for its first round, then resumes from two precomputed key states, so each later round costs two
 * compressions instead of four. KeyedState and HmacSha256 must prepare the key alike, or the
 * rounds would disagree.
 */
#include "base/crypto/sha256.h"

#include <algorithm>
#include <vector>

namespace base::crypto {
namespace {

constexpr std::array<uint32_t, 64> kRound = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// n must lie in 1 to 31: at 0 the left shift would be by 32, which is undefined for a 32-bit
// value.
uint32_t Rotr(uint32_t x, int n) {
  return (x >> n) | (x << (32 - n));
}

void Compress(std::array<uint32_t, 8>& h, const uint8_t* block) {
  std::array<uint32_t, 64> w{};
  for (int i = 0; i < 16; ++i) {
    // Big-endian, so bytes 61 62 63 80 give 0x61626380. Widening first avoids shifting a promoted
    // signed int into its sign bit.
    w[i] = (uint32_t{block[4 * i]} << 24) | (uint32_t{block[4 * i + 1]} << 16) |
           (uint32_t{block[4 * i + 2]} << 8) | uint32_t{block[4 * i + 3]};
  }
  for (int i = 16; i < 64; ++i) {
    const uint32_t s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
    const uint32_t s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
    w[i] = w[i - 16] + s0 + w[i - 7] + s1;
  }
  uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], k = h[7];
  for (int i = 0; i < 64; ++i) {
    const uint32_t s1 = Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25);
    const uint32_t ch = (e & f) ^ (~e & g);
    const uint32_t t1 = k + s1 + ch + kRound[i] + w[i];
    const uint32_t s0 = Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22);
    const uint32_t maj = (a & b) ^ (a & c) ^ (b & c);
    const uint32_t t2 = s0 + maj;
    // Bottom up, so each variable takes its neighbour's value before that is overwritten; t1 and
    // t2 already hold what they need from the old ones.
    k = g;
    g = f;
    f = e;
    e = d + t1;
    d = c;
    c = b;
    b = a;
    a = t1 + t2;
  }
  // Adding to h rather than replacing it chains the blocks, so they must be compressed in message
  // order.
  h[0] += a;
  h[1] += b;
  h[2] += c;
  h[3] += d;
  h[4] += e;
  h[5] += f;
  h[6] += g;
  h[7] += k;
}

}  // namespace

std::array<uint8_t, 32> Sha256(std::string_view data) {
  std::array<uint32_t, 8> h = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                               0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
  std::vector<uint8_t> message(data.begin(), data.end());
  const uint64_t bitLength = static_cast<uint64_t>(data.size()) * 8u;
  // Padding stops 8 bytes short of a block to leave room for the bit length. Three bytes of data
  // get 0x80 and 52 zeros, making one block; 56 bytes no longer leave room and take two.
  message.push_back(0x80);
  while (message.size() % 64 != 56) message.push_back(0);
  for (int i = 7; i >= 0; --i) message.push_back(static_cast<uint8_t>(bitLength >> (8 * i)));
  for (size_t offset = 0; offset < message.size(); offset += 64) Compress(h, &message[offset]);
  std::array<uint8_t, 32> digest{};
  for (int i = 0; i < 8; ++i) {
    digest[4 * i] = static_cast<uint8_t>(h[i] >> 24);
    digest[4 * i + 1] = static_cast<uint8_t>(h[i] >> 16);
    digest[4 * i + 2] = static_cast<uint8_t>(h[i] >> 8);
    digest[4 * i + 3] = static_cast<uint8_t>(h[i]);
  }
  return digest;
}

namespace {

constexpr size_t kBlockSize = 64;

std::string Digest(std::string_view data) {
  const auto digest = Sha256(data);
  return std::string(digest.begin(), digest.end());
}

}  // namespace

std::string HmacSha256(std::string_view key, std::string_view message) {
  // A 65-byte key becomes its 32-byte digest, while a key of exactly 64 bytes is used as it is;
  // zeros then fill the block.
  std::string block = key.size() > kBlockSize ? Digest(key) : std::string(key);
  block.resize(kBlockSize, '\0');
  std::string inner(kBlockSize, '\0');
  std::string outer(kBlockSize, '\0');
  for (size_t i = 0; i < kBlockSize; ++i) {
    inner[i] = static_cast<char>(block[i] ^ 0x36);
    outer[i] = static_cast<char>(block[i] ^ 0x5c);
  }
  inner.append(message);
  outer.append(Digest(inner));
  return Digest(outer);
}

namespace {

using State = std::array<uint32_t, 8>;
constexpr State kInitial = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                            0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

// The state after one key block XOR `pad`: where every HMAC under that key starts.
State KeyedState(std::string_view key, uint8_t pad) {
  std::string block = key.size() > kBlockSize ? Digest(key) : std::string(key);
  block.resize(kBlockSize, '\0');
  std::array<uint8_t, kBlockSize> padded{};
  for (size_t i = 0; i < kBlockSize; ++i) padded[i] = static_cast<uint8_t>(block[i]) ^ pad;
  State h = kInitial;
  Compress(h, padded.data());
  return h;
}

// Finishes a hash that started from `keyed` (one block in) with 32 more bytes: one block.
std::array<uint8_t, 32> FinishAfterKey(State h, const std::array<uint8_t, 32>& data) {
  std::array<uint8_t, kBlockSize> block{};
  std::copy(data.begin(), data.end(), block.begin());
  block[32] = 0x80;
  // The length counts the key block already absorbed: (64 + 32) * 8 = 768, or 0x300, so the last
  // two bytes are 3 and 0.
  constexpr uint64_t kBits = (kBlockSize + 32) * 8;
  for (int i = 0; i < 8; ++i) block[kBlockSize - 1 - i] = static_cast<uint8_t>(kBits >> (8 * i));
  // h is a copy, so the caller's keyed state can start the next round unchanged.
  Compress(h, block.data());
  std::array<uint8_t, 32> out{};
  for (int i = 0; i < 8; ++i) {
    out[4 * i] = static_cast<uint8_t>(h[i] >> 24);
    out[4 * i + 1] = static_cast<uint8_t>(h[i] >> 16);
    out[4 * i + 2] = static_cast<uint8_t>(h[i] >> 8);
    out[4 * i + 3] = static_cast<uint8_t>(h[i]);
  }
  return out;
}

}  // namespace

std::string Pbkdf2HmacSha256(std::string_view password, std::string_view salt, uint32_t iterations,
                             size_t length) {
  // Each later round is HMAC of a 32-byte value: two blocks from the keyed states.
  const State inner = KeyedState(password, 0x36);
  const State outer = KeyedState(password, 0x5c);
  std::string out;
  out.reserve(length);
  // Output blocks are numbered from 1 and computed independently; a length of 40 takes two, the
  // second giving 8 bytes.
  for (uint32_t blockIndex = 1; out.size() < length; ++blockIndex) {
    std::string first(salt);
    for (int shift = 24; shift >= 0; shift -= 8) {
      first += static_cast<char>((blockIndex >> shift) & 0xFF);
    }
    // The first round hashes a salt of any length, so it needs the full HMAC; later inputs are 32
    // bytes, as FinishAfterKey requires.
    const std::string u1 = HmacSha256(password, first);
    std::array<uint8_t, 32> u{};
    std::copy(u1.begin(), u1.end(), u.begin());
    std::array<uint8_t, 32> t = u;
    // Starts at 1 because the first round is already in t; an iteration count of 1 leaves it as it
    // is.
    for (uint32_t i = 1; i < iterations; ++i) {
      u = FinishAfterKey(outer, FinishAfterKey(inner, u));
      for (size_t j = 0; j < t.size(); ++j) t[j] ^= u[j];
    }
    out.append(reinterpret_cast<const char*>(t.data()), std::min(t.size(), length - out.size()));
  }
  return out;
}

std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char c : bytes) {
    // Made unsigned before shifting, since a negative char would give a negative index.
    const auto b = static_cast<uint8_t>(c);
    out += kDigits[b >> 4];
    out += kDigits[b & 0xF];
  }
  return out;
}

}  // namespace base::crypto
