/*
 * Checks Sha256 and Pbkdf2HmacSha256 against fixed results, compared as hex text so that a
 * mismatch prints readably.
 */
#include "base/crypto/sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace base::crypto {
namespace {

// The iterator pair copies all 32 bytes, zero bytes included, where a C-string constructor would
// stop at the first zero.
std::string HexOf(const std::array<uint8_t, 32>& digest) {
  return Hex(std::string(digest.begin(), digest.end()));
}

TEST(Sha256Test, KnownDigests) {
  EXPECT_EQ(HexOf(Sha256("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(HexOf(Sha256("abc")),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // Two blocks of padding.
  EXPECT_EQ(HexOf(Sha256("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

// Published PBKDF2-HMAC-SHA256 vectors; the first spans two output blocks.
TEST(Pbkdf2Test, KnownKeys) {
  // length counts raw bytes, so hex holds twice as many characters: the 20-byte key has 40 digits
  // and is shorter than one 32-byte digest.
  struct Case {
    std::string password, salt;
    uint32_t iterations;
    size_t length;
    std::string hex;
  };
  const Case cases[] = {
      {"passwd", "salt", 1, 64,
       "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
       "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"},
      {"password", "salt", 4096, 32,
       "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"},
      {"password", "salt", 2, 20, "ae3ed01bcaed36d0127214ce927bf676eb795a40"},
  };
  for (const Case& c : cases) {
    // The inputs are streamed into the message because the hex alone would not tell which row
    // failed.
    EXPECT_EQ(Hex(Pbkdf2HmacSha256(c.password, c.salt, c.iterations, c.length)), c.hex)
        << c.password << "/" << c.salt << "/" << c.iterations;
  }
}

}  // namespace
}  // namespace base::crypto
