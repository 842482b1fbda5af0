/*
 * Text helpers that work on a borrowed string_view and hand back either a view into the same bytes
 * or a new string. The trimming functions only narrow the view, so their result lives no longer
 * than the caller's text, while splitting, case mapping and replacing copy. The number parsers
 * share one template that accepts a text only when the conversion uses all of it. Bytes are
 * compared as they are, without any check that the text is valid UTF-8.
 */
#include "base/strings.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace base {
namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// An out-of-range number comes back as an error code and "12x" as a stop before the end; both give
// nullopt, so a caller never sees a clamped or partial value.
template <class T>
std::optional<T> ParseWhole(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const char* begin = text.data();
  const char* end = begin + text.size();
  if (*begin == '+') {
    ++begin;  // from_chars refuses a plus sign; "+-1" and "+" stay refused
    if (begin == end || *begin == '-') return std::nullopt;
  }
  T value{};
  auto res = std::from_chars(begin, end, value);
  if (res.ec != std::errc() || res.ptr != end) return std::nullopt;
  return value;
}

}  // namespace

std::vector<std::string> Split(std::string_view text, char separator, bool skipEmpty) {
  // The view points at the parameter itself, which outlives the call; the pieces are copied into
  // strings before it returns.
  return Split(text, std::string_view(&separator, 1), skipEmpty);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator, bool skipEmpty) {
  std::vector<std::string> out;
  // An empty separator would be found at start every time and the loop would never advance, so the
  // text is returned as one piece.
  if (separator.empty()) {
    if (!(skipEmpty && text.empty())) out.emplace_back(text);
    return out;
  }
  size_t start = 0;
  while (true) {
    size_t at = text.find(separator, start);
    std::string_view piece =
        text.substr(start, at == std::string_view::npos ? text.npos : at - start);
    if (!(skipEmpty && piece.empty())) out.emplace_back(piece);
    if (at == std::string_view::npos) break;
    // After a trailing separator start equals text.size(), which substr allows: "a," gives "a" and
    // then a last empty piece.
    start = at + separator.size();
  }
  return out;
}

std::string_view TrimStart(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsSpace(text[i])) ++i;
  return text.substr(i);
}

std::string_view TrimEnd(std::string_view text) {
  size_t n = text.size();
  while (n > 0 && IsSpace(text[n - 1])) --n;
  return text.substr(0, n);
}

std::string_view Trim(std::string_view text) {
  return TrimEnd(TrimStart(text));
}

bool IsBlank(std::string_view text) {
  return TrimStart(text).empty();
}

std::string ToLowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = Lower(c);
  return out;
}

std::string ToUpperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = Upper(c);
  return out;
}

bool EqualsIgnoreCaseAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.starts_with(prefix);
}
bool StartsWithIgnoreCaseAscii(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         EqualsIgnoreCaseAscii(text.substr(0, prefix.size()), prefix);
}
bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.ends_with(suffix);
}
bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  // An empty pattern matches everywhere without moving start, so it must leave before the loop.
  if (from.empty()) return std::string(text);
  std::string out;
  size_t start = 0;
  while (true) {
    size_t at = text.find(from, start);
    if (at == std::string_view::npos) break;
    out.append(text.substr(start, at - start));
    out.append(to);
    // The search goes on in the source after the match, so inserted text is never searched again:
    // "aaa" with "aa" replaced by "b" gives "ba".
    start = at + from.size();
  }
  out.append(text.substr(start));
  return out;
}

size_t CodePointCount(std::string_view utf8) {
  size_t n = 0;
  // Continuation bytes have the form 10xxxxxx. The two bytes C3 A9 of one accented letter count
  // once, for C3 alone.
  for (char c : utf8)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

std::optional<int32_t> ParseInt32(std::string_view text) {
  return ParseWhole<int32_t>(text);
}
std::optional<int64_t> ParseInt64(std::string_view text) {
  return ParseWhole<int64_t>(text);
}

std::optional<double> ParseDouble(std::string_view text) {
  std::optional<double> v = ParseWhole<double>(text);
  // from_chars itself reads "inf" and "nan" as numbers, so they are filtered out here.
  if (!v || !std::isfinite(*v)) return std::nullopt;
  return v;
}

}  // namespace base
