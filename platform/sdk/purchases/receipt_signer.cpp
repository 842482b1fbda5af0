/*
 * Signs receipt text and checks signatures with Ed25519 keys through OpenSSL; keys are read and
 * written as PEM, signatures as Base64. Signer and verifier each hold a shared key pointer that is
 * null when no usable key was found, so a failure shows up as empty text or false, not as an
 * exception from OpenSSL. Keys made or parsed here pass through Own, which admits one key type. On
 * disk the private key leads, and the public file is derived from it.
 */
#include "platform/sdk/purchases/receipt_signer.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <sys/stat.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <system_error>

namespace sdk::purchases {

namespace internal {
// The header holds keys as shared_ptr<void> and so needs no OpenSSL types; the cast back belongs
// here.
void KeyDeleter::operator()(void* key) const {
  EVP_PKEY_free(static_cast<EVP_PKEY*>(key));
}
}  // namespace internal

namespace {

// Takes over the raw key in every case: another type, such as RSA, is freed and gives null, so
// callers must not use the pointer afterwards.
internal::Key Own(EVP_PKEY* key) {
  if (key == nullptr) return nullptr;
  if (EVP_PKEY_id(key) != EVP_PKEY_ED25519) {
    EVP_PKEY_free(key);
    return nullptr;
  }
  return internal::Key(key, internal::KeyDeleter{});
}

EVP_PKEY* Raw(const internal::Key& key) {
  return static_cast<EVP_PKEY*>(key.get());
}

// The PEM text `write` gives for the key, "" on failure.
template <class Write>
std::string ToPem(const internal::Key& key, Write write) {
  if (!key) return "";
  BIO* bio = BIO_new(BIO_s_mem());
  if (bio == nullptr) return "";
  std::string text;
  if (write(bio, Raw(key)) == 1) {
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    // The data belongs to the BIO, so it is copied out before BIO_free.
    if (size > 0) text.assign(data, static_cast<size_t>(size));
  }
  BIO_free(bio);
  return text;
}

template <class Read>
internal::Key FromPemText(std::string_view text, Read read) {
  // The limit of 16384 bytes also keeps the size within int for the cast below.
  if (text.empty() || text.size() > 16 * 1024) return nullptr;
  // This BIO reads the caller's buffer without copying it, so text must stay alive until BIO_free.
  BIO* bio = BIO_new_mem_buf(text.data(), static_cast<int>(text.size()));
  if (bio == nullptr) return nullptr;
  internal::Key key = Own(read(bio));
  BIO_free(bio);
  return key;
}

bool ReadFile(const std::filesystem::path& file, std::string& text) {
  std::ifstream in(file, std::ios::binary);
  // Only a failed open gives false. An empty file gives true with empty text, so LoadOrCreate
  // reports an empty private key file and does not replace it.
  if (!in) return false;
  std::stringstream content;
  content << in.rdbuf();
  text = content.str();
  return true;
}

// Writes `text` to `file`, readable and writable by its owner only when `secret`.
bool WriteFile(const std::filesystem::path& file, const std::string& text, bool secret) {
  // Written under a second name, such as store_signing_key.pem.new, and then renamed, so a failed
  // write leaves the existing file as it was.
  const std::filesystem::path temporary = file.string() + ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    // The mode is set while the file is still empty, before the key text goes in, and the rename
    // keeps it.
    if (secret) ::chmod(temporary.c_str(), S_IRUSR | S_IWUSR);
    out << text;
    // Flushing here brings out a write error, such as a full disk, before the rename can put a
    // partial file in place.
    if (!out.flush()) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temporary, file, ec);
  return !ec;
}

}  // namespace

ReceiptSigner ReceiptSigner::Generate() {
  ReceiptSigner signer;
  signer.key_ = Own(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"));
  return signer;
}

ReceiptSigner ReceiptSigner::LoadOrCreate(const std::filesystem::path& folder, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return ReceiptSigner();
  };
  if (folder.empty()) return fail("no key folder");
  const std::filesystem::path privateFile = folder / kPrivateKeyFile;
  const std::filesystem::path publicFile = folder / kPublicKeyFile;
  std::string text;
  ReceiptSigner signer;
  if (ReadFile(privateFile, text)) {
    signer.key_ = FromPemText(
        text, [](BIO* bio) { return PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr); });
    // A file that does not parse is left alone; a new key would not match receipts signed with the
    // old one.
    if (!signer.HasKey()) return fail(privateFile.string() + " is not an Ed25519 private key");
  } else {
    std::error_code ec;
    // The error code is not looked at here: if the folder is missing, WriteFile fails and reports
    // it.
    std::filesystem::create_directories(folder, ec);
    signer = Generate();
    const std::string pem = ToPem(signer.key_, [](BIO* bio, EVP_PKEY* key) {
      return PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
    });
    // An empty pem means that making or encoding the key failed; it gets the same message as a
    // failed write.
    if (pem.empty() || !WriteFile(privateFile, pem, true)) {
      return fail("cannot write " + privateFile.string());
    }
  }
  // The public key is written again when it is missing or another key's.
  const std::string publicPem = signer.PublicKeyPem();
  std::string stored;
  if ((!ReadFile(publicFile, stored) || stored != publicPem) &&
      !WriteFile(publicFile, publicPem, false)) {
    // The private key is already on disk, so a later call reads it and tries the public file
    // again.
    return fail("cannot write " + publicFile.string());
  }
  return signer;
}

std::string ReceiptSigner::Sign(std::string_view purchaseJson) const {
  if (!key_) return {};
  EVP_MD_CTX* context = EVP_MD_CTX_new();
  if (context == nullptr) return {};
  // An Ed25519 signature is 64 bytes; size goes in as the room available and comes back as the
  // length written.
  std::string signature(64, '\0');
  size_t size = signature.size();
  // The digest is null because Ed25519 does its own hashing, and it needs the one-call
  // EVP_DigestSign with the whole message.
  const bool ok = EVP_DigestSignInit(context, nullptr, nullptr, nullptr, Raw(key_)) == 1 &&
                  EVP_DigestSign(context, reinterpret_cast<unsigned char*>(signature.data()), &size,
                                 reinterpret_cast<const unsigned char*>(purchaseJson.data()),
                                 purchaseJson.size()) == 1;
  EVP_MD_CTX_free(context);
  if (!ok) return {};
  signature.resize(size);
  return Base64(signature);
}

std::string ReceiptSigner::PublicKeyPem() const {
  return ToPem(key_, [](BIO* bio, EVP_PKEY* key) { return PEM_write_bio_PUBKEY(bio, key); });
}

std::string ReceiptSigner::Base64(std::string_view bytes) {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Rounds up to whole groups: a 64-byte signature takes (64 + 2) / 3 * 4 = 88 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  // Written as i + 2 < size because size - 2 would wrap around for inputs under two bytes.
  for (; i + 2 < bytes.size(); i += 3) {
    // Going through uint8_t stops a byte of 0x80 or more from being sign-extended over its
    // neighbours. "Man" becomes 0x4D616E, read in sixes as 19, 22, 5, 46: "TWFu".
    const uint32_t n = (uint32_t{static_cast<uint8_t>(bytes[i])} << 16) |
                       (uint32_t{static_cast<uint8_t>(bytes[i + 1])} << 8) |
                       uint32_t{static_cast<uint8_t>(bytes[i + 2])};
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += kAlphabet[(n >> 6) & 63];
    out += kAlphabet[n & 63];
  }
  const size_t rest = bytes.size() - i;
  // One byte left gives two characters and "==", two give three and "=": "M" becomes "TQ==" and
  // "Ma" becomes "TWE=".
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

// Sets bytes only on success. Empty text counts as valid and gives no bytes.
bool ReceiptSigner::FromBase64(std::string_view text, std::string& bytes) {
  auto value = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  if (text.size() % 4 != 0) return false;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    // Padding is counted in the last group alone; an '=' in an earlier one fails in value().
    const int padding = last ? (text[i + 3] == '=') + (text[i + 2] == '=') : 0;
    // Refuses a group such as "AB=C", where a character follows the padding.
    if (padding == 1 && text[i + 2] == '=') return false;
    uint32_t n = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = text[i + static_cast<size_t>(k)];
      int v = 0;
      if (k >= 4 - padding) {
        if (c != '=') return false;
      } else if ((v = value(c)) < 0) {
        return false;
      }
      n = (n << 6) | static_cast<uint32_t>(v);
    }
    // Padding added zero bits above, so "TQ==" gives 0x4D0000, of which only the first byte, "M",
    // is kept.
    out += static_cast<char>((n >> 16) & 0xFF);
    if (padding < 2) out += static_cast<char>((n >> 8) & 0xFF);
    if (padding < 1) out += static_cast<char>(n & 0xFF);
  }
  bytes = std::move(out);
  return true;
}

ReceiptVerifier ReceiptVerifier::FromPem(std::string_view publicKeyPem) {
  ReceiptVerifier verifier;
  verifier.key_ = FromPemText(
      publicKeyPem, [](BIO* bio) { return PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr); });
  return verifier;
}

ReceiptVerifier ReceiptVerifier::FromFile(const std::filesystem::path& publicKeyFile) {
  std::string text;
  // A file that cannot be opened gives a verifier without a key, and Verify then answers false.
  if (!ReadFile(publicKeyFile, text)) return ReceiptVerifier();
  return FromPem(text);
}

bool ReceiptVerifier::Verify(std::string_view purchaseJson, std::string_view signature) const {
  std::string bytes;
  // The length is checked before OpenSSL is called, so valid Base64 of any other size is refused
  // here.
  if (!key_ || signature.empty() || !ReceiptSigner::FromBase64(signature, bytes) ||
      bytes.size() != 64) {
    return false;
  }
  EVP_MD_CTX* context = EVP_MD_CTX_new();
  if (context == nullptr) return false;
  // Compared with 1 because a mismatch gives 0 and other errors can give negative values, which
  // would convert to true.
  const bool ok =
      EVP_DigestVerifyInit(context, nullptr, nullptr, nullptr, Raw(key_)) == 1 &&
      EVP_DigestVerify(context, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                       reinterpret_cast<const unsigned char*>(purchaseJson.data()),
                       purchaseJson.size()) == 1;
  EVP_MD_CTX_free(context);
  return ok;
}

}  // namespace sdk::purchases
