/*
 * Checks the key pair behind store receipts: Base64 coding, signing, verifying, and keeping the
 * keys in a folder. A verifier gets the signer's public key as PEM text or from a file, and
 * accepts a signature only for the exact text that was signed. Signer and verifier can both exist
 * without a key, which HasKey reports. The folder test depends on its order, since its steps
 * reuse, remove or damage files made earlier.
 */
#include "platform/sdk/purchases/receipt_signer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace sdk::purchases {
namespace {

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ReceiptSignerTest, Base64RoundTripsAndRefusesWhatIsNotBase64) {
  struct Case {
    std::string bytes;
    std::string text;
  };
  // One byte gives two padding signs, two bytes give one, and three give none. The last case
  // passes its length of 2 because its first byte is zero, which would otherwise end the string at
  // once.
  for (const Case& c : {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"},
                        Case{"foobar", "Zm9vYmFy"}, Case{std::string("\0\xff", 2), "AP8="}}) {
    EXPECT_EQ(ReceiptSigner::Base64(c.bytes), c.text);
    std::string back;
    ASSERT_TRUE(ReceiptSigner::FromBase64(c.text, back)) << c.text;
    EXPECT_EQ(back, c.bytes);
  }
  std::string out;
  // In turn: a wrong length, too much padding, a sign outside the alphabet, padding in front, data
  // after padding, and a space.
  for (const char* bad : {"Zg=", "Z===", "Zm9v!A==", "=Zm9", "Zg==Zg==", "Zm 9"}) {
    EXPECT_FALSE(ReceiptSigner::FromBase64(bad, out)) << bad;
  }
}

TEST(ReceiptSignerTest, VerifiesOnlyTheSignedDataWithThePublicKeyOfTheSigner) {
  const ReceiptSigner signer = ReceiptSigner::Generate();
  const ReceiptVerifier verifier = ReceiptVerifier::FromPem(signer.PublicKeyPem());
  ASSERT_TRUE(verifier.HasKey());
  const std::string json = R"({"productId":"starter_pack"})";
  const std::string signature = signer.Sign(json);
  EXPECT_TRUE(verifier.Verify(json, signature));
  EXPECT_FALSE(verifier.Verify(R"({"productId":"starter_pacK"})", signature));
  EXPECT_FALSE(
      ReceiptVerifier::FromPem(ReceiptSigner::Generate().PublicKeyPem()).Verify(json, signature));
  std::string flipped = signature;
  // Picks a letter that differs from the current one. A and B are both valid Base64, so the text
  // still decodes and the signature check itself has to refuse it.
  flipped[3] = flipped[3] == 'A' ? 'B' : 'A';
  // Cutting four characters removes one whole Base64 group, so the rest still decodes, to a
  // signature three bytes short.
  for (const std::string& bad : {std::string(), flipped, signature.substr(4), std::string("x")}) {
    EXPECT_FALSE(verifier.Verify(json, bad)) << bad;
  }
  // Without a key nothing is signed or verified; text that is no public key gives no key.
  EXPECT_EQ(ReceiptSigner().Sign(json), "");
  EXPECT_FALSE(ReceiptVerifier().Verify(json, signature));
  EXPECT_FALSE(ReceiptVerifier::FromPem("not a key").HasKey());
}

TEST(ReceiptSignerTest, TheKeyIsMadeOnceInItsFolderReadableByItsOwnerOnly) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("zq_receipt_keys_" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::string error;
  const ReceiptSigner first = ReceiptSigner::LoadOrCreate(folder, &error);
  ASSERT_TRUE(first.HasKey()) << error;
  const std::filesystem::path privateFile = folder / ReceiptSigner::kPrivateKeyFile;
  const std::filesystem::path publicFile = folder / ReceiptSigner::kPublicKeyFile;
  struct stat info {};
  ASSERT_EQ(::stat(privateFile.c_str(), &info), 0);
  // The mask 0077 selects the group and other permission bits; a mode of 0600 gives 0, while 0644
  // would give 0044.
  EXPECT_EQ(info.st_mode & 0077, 0u) << "the private key is the owner's alone";
  EXPECT_EQ(ReadText(privateFile).find("PUBLIC KEY"), std::string::npos);
  EXPECT_EQ(ReadText(publicFile).find("PRIVATE KEY"), std::string::npos);

  // A second start signs with the same key; the public key file is all a verifier needs.
  const ReceiptSigner second = ReceiptSigner::LoadOrCreate(folder);
  EXPECT_EQ(second.PublicKeyPem(), first.PublicKeyPem());
  EXPECT_TRUE(ReceiptVerifier::FromFile(publicFile).Verify("{}", second.Sign("{}")));
  // A public key file that went missing is written again from the private key.
  std::filesystem::remove(publicFile);
  EXPECT_TRUE(ReceiptSigner::LoadOrCreate(folder).HasKey());
  EXPECT_EQ(ReadText(publicFile), first.PublicKeyPem());

  // A damaged private key is not replaced: nothing is signed and the reason names the file.
  std::ofstream(privateFile, std::ios::trunc) << "damaged";
  // The temporary stream above closes at the end of its statement, so the damaged text is in the
  // file before this call reads it.
  const ReceiptSigner damaged = ReceiptSigner::LoadOrCreate(folder, &error);
  EXPECT_FALSE(damaged.HasKey());
  EXPECT_NE(error.find(ReceiptSigner::kPrivateKeyFile), std::string::npos) << error;
  EXPECT_FALSE(ReceiptSigner::LoadOrCreate("").HasKey());
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace sdk::purchases
