/*
 * Turns Base64 text into bytes and then into valid UTF-8, in two separate passes. Decoding goes
 * into a local buffer and must finish before the caller's text is filled, so a bad symbol near the
 * end gives an empty result and not a partial one.
 */
#include "frame/utils/decode.h"

#include <cstdint>

namespace zq {
namespace {

int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool DecodeBase64(std::string_view in, std::string& out) {
  std::string symbols;
  symbols.reserve(in.size());
  for (char c : in) {
    if (!IsBlank(c)) symbols.push_back(c);
  }
  if (symbols.size() % 4 != 0) return false;
  size_t padding = 0;
  // At most two "=" are taken off. A third stays among the data and fails the symbol lookup below.
  while (padding < 2 && padding < symbols.size() && symbols[symbols.size() - 1 - padding] == '=')
    ++padding;
  const size_t data = symbols.size() - padding;
  out.clear();
  out.reserve(data * 3 / 4);
  uint32_t buffer = 0;
  int bits = 0;
  for (size_t i = 0; i < data; ++i) {
    const int v = Base64Value(symbols[i]);
    if (v < 0) return false;  // includes an "=" before the end
    // Old bits fall off the top of the unsigned buffer and need no masking. "TQ==" gives 19 and
    // 16: 19 * 64 + 16 = 1232, and 1232 >> 4 = 77, the letter M. The four bits left over are
    // dropped.
    buffer = (buffer << 6) | static_cast<uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<char>((buffer >> bits) & 0xFF));
    }
  }
  return true;
}

// Copies valid UTF-8 sequences and replaces each invalid byte with U+FFFD.
std::string SanitizeUtf8(const std::string& bytes) {
  static constexpr char kReplacement[] = "\xEF\xBF\xBD";
  std::string out;
  out.reserve(bytes.size());
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t n = bytes.size();
  size_t i = 0;
  while (i < n) {
    const unsigned char c = s[i];
    size_t length = 0;
    uint32_t min = 0;
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      length = 2;
      min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      length = 3;
      min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      length = 4;
      min = 0x10000;
    }
    bool valid = length != 0 && i + length <= n;
    // The shift keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
    // for four.
    uint32_t cp = valid ? (c & (0x7F >> length)) : 0;
    for (size_t k = 1; valid && k < length; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) valid = false;
      cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    // The minimum refuses overlong forms: C0 80 decodes to 0, below 0x80. Surrogates and values
    // past the Unicode range are refused too.
    if (valid && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) valid = false;
    if (valid) {
      out.append(bytes, i, length);
      i += length;
    } else {
      out.append(kReplacement);
      // One byte is skipped, not the expected length, so in E2 41 the letter A survives.
      ++i;
    }
  }
  return out;
}

}  // namespace

ZqError Decode::DecodeBase64Text(std::string_view base64, std::string& text) {
  std::string bytes;
  if (!DecodeBase64(base64, bytes)) {
    text.clear();
    return ZqError(ZqErrorCode::Unknown, "The legal text is not valid Base64");
  }
  text = SanitizeUtf8(bytes);
  return ZqError::Success;
}

}  // namespace zq
