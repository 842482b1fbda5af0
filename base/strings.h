// Small text helpers for UTF-8 std::string / std::string_view.
//
// Case mapping and whitespace are ASCII only (identifiers, keys, protocol text); they leave other
// bytes alone and so never break a UTF-8 sequence. CodePointCount counts characters the way
// length rules in this code count them. The Parse functions take text from outside: the whole
// text must be the number (no spaces, no trailing characters), and they return nullopt otherwise;
// they never throw and ignore the locale.
//
//   base::Split("a,b,,c", ',')           // {"a", "b", "", "c"}
//   base::Join(parts, ", ")              // "a, b, , c"
//   base::Trim("  x y \n")               // "x y"
//   base::ParseInt32("42")               // 42;  ParseInt32("42 ") -> nullopt
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace base {

// Splits at every separator; empty pieces are kept unless skipEmpty. "" gives {""}.
std::vector<std::string> Split(std::string_view text, char separator, bool skipEmpty = false);
std::vector<std::string> Split(std::string_view text, std::string_view separator,
                               bool skipEmpty = false);

template <class Range>
std::string Join(const Range& parts, std::string_view separator) {
  std::string out;
  bool first = true;
  for (const auto& part : parts) {
    if (!first) out += separator;
    out += std::string_view(part);
    first = false;
  }
  return out;
}

// ASCII whitespace (space, \t, \n, \v, \f, \r) removed from the ends.
std::string_view Trim(std::string_view text);
std::string_view TrimStart(std::string_view text);
std::string_view TrimEnd(std::string_view text);
// True for empty or whitespace-only text.
bool IsBlank(std::string_view text);

std::string ToLowerAscii(std::string_view text);
std::string ToUpperAscii(std::string_view text);
bool EqualsIgnoreCaseAscii(std::string_view a, std::string_view b);
bool StartsWith(std::string_view text, std::string_view prefix);
bool StartsWithIgnoreCaseAscii(std::string_view text, std::string_view prefix);
bool EndsWith(std::string_view text, std::string_view suffix);
bool Contains(std::string_view text, std::string_view part);

// Every occurrence of `from` (non-empty) replaced, scanning left to right without overlap.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

// Number of code points (bytes that do not continue a UTF-8 sequence).
size_t CodePointCount(std::string_view utf8);

std::optional<int32_t> ParseInt32(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
// Accepts "1.5", "-2", "1e3", ".5"; refuses "nan", "inf", hex and anything around the number.
std::optional<double> ParseDouble(std::string_view text);

// The value of one hexadecimal digit (either case), or -1 for any other character.
constexpr int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace base
