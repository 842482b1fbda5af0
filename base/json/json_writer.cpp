/*
 * Turns strings and numbers into the characters that the writer templates put into their output.
 * Strings are copied in runs that stop at bytes needing an escape or a UTF-8 check. Numbers go
 * through std::to_chars into stack buffers, which gives the shortest round-trip digits whatever
 * the locale. No state is kept between calls.
 */
#include "base/json/json_writer.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace base::json {

namespace {

constexpr char kHex[] = "0123456789abcdef";

// Length of the valid UTF-8 sequence at text[i], or 0 when the bytes there are not one.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  std::size_t length = 0;
  // The smallest code point that needs this length. It exposes overlong forms: E0 80 80 decodes to
  // 0, below 0x800, and is refused.
  uint32_t min = 0;
  uint32_t code = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, min = 0x80, code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, min = 0x800, code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, min = 0x10000, code = lead & 0x07;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is invalid; testing this first keeps the loop inside
  // the view.
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i + k) & 0x3F);
  }
  // The lead byte alone lets some bad values through: ED A0 80 decodes to the surrogate 0xD800, F4
  // 90 80 80 to 0x110000.
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

void AppendQuoted(std::string& out, std::string_view text) {
  out.reserve(out.size() + text.size() + 2);
  out += '"';
  std::size_t i = 0;
  while (i < text.size()) {
    // Copy the run of bytes that need nothing done in one go.
    std::size_t run = i;
    while (run < text.size()) {
      const unsigned char c = static_cast<unsigned char>(text[run]);
      if (c < 0x20 || c == '"' || c == '\\' || c >= 0x80) break;
      ++run;
    }
    out.append(text.data() + i, run - i);
    i = run;
    if (i == text.size()) break;
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      const std::size_t length = Utf8Length(text, i);
      if (length == 0) {
        // Only one byte is skipped, so the scan resumes at the next one: a cut-off E2 82 gives two
        // replacement characters.
        out += "\xEF\xBF\xBD";
        ++i;
      } else {
        out.append(text.data() + i, length);
        i += length;
      }
      continue;
    }
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        out += "\\u00";
        out += kHex[c >> 4];
        out += kHex[c & 0x0F];
        break;
    }
    ++i;
  }
  out += '"';
}

// Unlike AppendNumber, this leaves 3 as "3" and spells out infinities and NaN, so its result is
// not always JSON.
std::string FormatFloat(float value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string FormatDouble(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

double FloatForJson(float value) {
  if (!std::isfinite(value)) return 0.0;  // JSON has no infinities; never produced by a read
  char buffer[32];
  // Going through the decimal text matters: a plain cast would turn 0.1f into 0.10000000149011612.
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  double result = 0.0;
  std::from_chars(buffer, written.ptr, result);
  return result;
}

namespace internal {

void AppendInteger(std::string& out, int64_t value) {
  // The longest int64_t, its minimum, takes 20 characters with the sign, so the conversion cannot
  // run out of room.
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

void AppendUnsigned(std::string& out, uint64_t value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

namespace {

// A template, so that a float is formatted as a float; widened to double first, it would print
// extra digits.
template <class F>
void AppendNumber(std::string& out, F value) {
  if (!std::isfinite(value)) {
    out += "0.0";
    return;
  }
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  const std::size_t length = static_cast<std::size_t>(result.ptr - buffer);
  out.append(buffer, length);
  // Keep a number written from a float a float when read into a document ("3.0", not "3").
  if (std::memchr(buffer, '.', length) == nullptr && std::memchr(buffer, 'e', length) == nullptr) {
    out += ".0";
  }
}

}  // namespace

void AppendJsonFloat(std::string& out, float value) {
  AppendNumber(out, value);
}

void AppendJsonDouble(std::string& out, double value) {
  AppendNumber(out, value);
}

}  // namespace internal
}  // namespace base::json
