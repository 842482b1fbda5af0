#include "platform/sdk/purchases/receipt_signer.h"

#include <gtest/gtest.h>

#include <string>

namespace sdk::purchases {
namespace {

std::string Hex(const std::string& bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += kHex[c >> 4];
    out += kHex[c & 15];
  }
  return out;
}

TEST(ReceiptSignerTest, HmacMatchesPublishedTestVectors) {
  struct Case {
    std::string key;
    std::string message;
    std::string hex;
  };
  const Case cases[] = {
      // RFC 4231 test cases 1, 2 and 6 (a key longer than the block).
      {std::string(20, '\x0b'), "Hi There",
       "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
      {"Jefe", "what do ya want for nothing?",
       "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
      {std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
       "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
  };
  for (const Case& c : cases) EXPECT_EQ(Hex(ReceiptSigner::HmacSha256(c.key, c.message)), c.hex);
}

TEST(ReceiptSignerTest, Base64PadsAsTheStandardSays) {
  EXPECT_EQ(ReceiptSigner::Base64(""), "");
  EXPECT_EQ(ReceiptSigner::Base64("f"), "Zg==");
  EXPECT_EQ(ReceiptSigner::Base64("fo"), "Zm8=");
  EXPECT_EQ(ReceiptSigner::Base64("foo"), "Zm9v");
  EXPECT_EQ(ReceiptSigner::Base64("foobar"), "Zm9vYmFy");
}

TEST(ReceiptSignerTest, VerifiesOnlyTheSignedDataUnderTheSameKey) {
  ReceiptSigner signer("key-a");
  const std::string json = R"({"productId":"starter_pack"})";
  const std::string signature = signer.Sign(json);
  EXPECT_TRUE(signer.Verify(json, signature));
  EXPECT_FALSE(signer.Verify(R"({"productId":"starter_pacK"})", signature));
  EXPECT_FALSE(ReceiptSigner("key-b").Verify(json, signature));
  EXPECT_FALSE(signer.Verify(json, ""));
  ReceiptSigner keyless("");
  EXPECT_EQ(keyless.Sign(json), "");
  EXPECT_FALSE(keyless.Verify(json, ""));
}

}  // namespace
}  // namespace sdk::purchases
