#include "base/json/text_reader.h"

#include <simdjson.h>

#include <array>
#include <charconv>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cstring>
#include <memory>
#include <system_error>
#include <unordered_map>

#include <nlohmann/json.hpp>

// The text is walked once, by hand: a value is read where it stands, a value no field takes is
// checked for being JSON as it is passed over, and the whole text is checked for being UTF-8
// before the walk starts. Every byte past the text's end is zero (the padded copy), so a look at
// the byte after a token never leaves the buffer.

namespace base::json {
namespace internal {

namespace {

// Zero bytes past the end of the copied text: room for the eight-byte loads.
constexpr std::size_t kPadding = 64;

// The padded copy of the text, kept between reads so that a read allocates only when a text is
// larger than any before. A read started while another is running (a codec reading text it
// found) gets its own.
struct Workspace {
  std::unique_ptr<char[]> buffer;
  std::size_t capacity = 0;
  bool busy = false;

  std::string_view Pad(std::string_view text) {
    const std::size_t needed = text.size() + kPadding;
    if (needed > capacity) {
      buffer = std::make_unique<char[]>(needed);
      capacity = needed;
    }
    std::memcpy(buffer.get(), text.data(), text.size());
    std::memset(buffer.get() + text.size(), 0, kPadding);
    return {buffer.get(), text.size()};
  }
};

// A value of the text: where it starts, and where the walk goes on once it has been read.
struct Value {
  const char* at;
  const char* next = nullptr;  // null until a Read has consumed the value
};

inline bool IsSpace(char c) {
  return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

inline const char* SkipSpace(const char* p) {
  while (IsSpace(*p)) ++p;
  return p;
}

// Whether `c` may follow a number or a literal: whitespace, a structural byte or the zero past
// the end (a zero inside the text is refused by whatever reads on).
inline bool EndsToken(char c) {
  switch (c) {
    case ' ':
    case '\n':
    case '\r':
    case '\t':
    case ',':
    case ':':
    case '[':
    case ']':
    case '{':
    case '}':
    case '\0':
      return true;
    default:
      return false;
  }
}

// The literal `word` at `p`, followed by the end of the token.
inline bool IsLiteral(const char* p, std::string_view word) {
  return std::memcmp(p, word.data(), word.size()) == 0 && EndsToken(p[word.size()]);
}

inline bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The shape of a JSON number at `p`: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
struct NumberShape {
  const char* end = nullptr;  // null when the text is no number
  bool integer = true;        // neither a fraction nor an exponent
  bool exponent = false;
  std::size_t wholeDigits = 0;
};

NumberShape ScanNumber(const char* p) {
  NumberShape shape;
  if (*p == '-') ++p;
  if (*p == '0') {
    ++p;
    shape.wholeDigits = 1;
  } else if (IsDigit(*p)) {
    const char* first = p;
    while (IsDigit(*p)) ++p;
    shape.wholeDigits = static_cast<std::size_t>(p - first);
  } else {
    return shape;
  }
  if (*p == '.') {
    ++p;
    if (!IsDigit(*p)) return shape;
    while (IsDigit(*p)) ++p;
    shape.integer = false;
  }
  if (*p == 'e' || *p == 'E') {
    ++p;
    if (*p == '+' || *p == '-') ++p;
    if (!IsDigit(*p)) return shape;
    while (IsDigit(*p)) ++p;
    shape.integer = false;
    shape.exponent = true;
  }
  if (!EndsToken(*p)) return shape;
  shape.end = p;
  return shape;
}

// The double a number of a valid shape stands for, correctly rounded; false when it is beyond
// the range of a double (a number too small to tell from zero reads as zero).
bool NumberValue(const char* begin, const char* end, double& out) {
  const auto [ptr, error] = std::from_chars(begin, end, out);
  if (error == std::errc::result_out_of_range) {
    // Which way it is out of range: the exponent's sign decides, with the whole digits.
    const char* e = begin;
    while (e < end && *e != 'e' && *e != 'E') ++e;
    const bool tiny = e < end && e[1] == '-';
    if (!tiny) return false;
    out = *begin == '-' ? -0.0 : 0.0;
    return true;
  }
  return error == std::errc() && ptr == end;
}

// A whole number's value: `negative` with its magnitude, or `overflow` when it needs more than
// 64 bits.
struct IntegerValue {
  uint64_t magnitude = 0;
  bool negative = false;
  bool overflow = false;
};

IntegerValue ReadIntegerValue(const char* p, const char* end) {
  IntegerValue value;
  if (*p == '-') {
    value.negative = true;
    ++p;
  }
  for (; p < end; ++p) {
    const uint64_t digit = static_cast<uint64_t>(*p - '0');
    if (value.magnitude > (UINT64_MAX - digit) / 10) {
      value.overflow = true;
      return value;
    }
    value.magnitude = value.magnitude * 10 + digit;
  }
  return value;
}

inline int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The four hex digits at `p` as a code unit, or -1.
inline int32_t CodeUnit(const char* p) {
  int32_t unit = 0;
  for (int i = 0; i < 4; ++i) {
    const int digit = HexDigit(p[i]);
    if (digit < 0) return -1;
    unit = unit * 16 + digit;
  }
  return unit;
}

// The escape at `p` (its backslash): the code point it stands for and the byte after it, or a
// null end when it is no valid escape. A surrogate must come as a pair: a high one followed at
// once by an escaped low one.
struct Escape {
  const char* end = nullptr;
  uint32_t codePoint = 0;
};

Escape ReadEscape(const char* p) {
  Escape escape;
  switch (p[1]) {
    case '"':
    case '\\':
    case '/':
      escape.codePoint = static_cast<uint32_t>(p[1]);
      break;
    case 'b':
      escape.codePoint = '\b';
      break;
    case 'f':
      escape.codePoint = '\f';
      break;
    case 'n':
      escape.codePoint = '\n';
      break;
    case 'r':
      escape.codePoint = '\r';
      break;
    case 't':
      escape.codePoint = '\t';
      break;
    case 'u': {
      const int32_t unit = CodeUnit(p + 2);
      if (unit < 0) return escape;
      if (unit >= 0xDC00 && unit <= 0xDFFF) return escape;  // a low surrogate alone
      if (unit >= 0xD800 && unit <= 0xDBFF) {
        if (p[6] != '\\' || p[7] != 'u') return escape;
        const int32_t low = CodeUnit(p + 8);
        if (low < 0xDC00 || low > 0xDFFF) return escape;
        escape.codePoint = 0x10000 + ((static_cast<uint32_t>(unit) - 0xD800) << 10) +
                           (static_cast<uint32_t>(low) - 0xDC00);
        escape.end = p + 12;
        return escape;
      }
      escape.codePoint = static_cast<uint32_t>(unit);
      escape.end = p + 6;
      return escape;
    }
    default:
      return escape;
  }
  escape.end = p + 2;
  return escape;
}

// Writes the UTF-8 form of `c` at `out` and gives the byte after it.
char* PutUtf8(char* out, uint32_t c) {
  if (c < 0x80) {
    *out++ = static_cast<char>(c);
  } else if (c < 0x800) {
    *out++ = static_cast<char>(0xC0 | (c >> 6));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    *out++ = static_cast<char>(0xE0 | (c >> 12));
    *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  } else {
    *out++ = static_cast<char>(0xF0 | (c >> 18));
    *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

}  // namespace

// The state of one read: the text, and where the error is once there is one.
class TextReadState {
 public:
  TextReadState(const char* end, bool lenient) : end_(end), lenient_(lenient) {}

  // The end of the text being read.
  const char* End() const { return end_; }

  bool Fail(std::string message) {
    message_ = std::move(message);
    return false;
  }
  bool Invalid() {
    invalid_ = true;
    return Fail("invalid JSON text");
  }
  // A value of another type than `expected` (or no JSON at all).
  bool WrongType(std::string_view expected, const char* at);
  bool TooDeep() {
    invalid_ = true;
    return Fail("nesting deeper than " + std::to_string(kMaxDepth) + " levels");
  }

  // In the lenient mode, forgets the failure of a value of the wrong type so that the read goes
  // on past it; text that is not JSON is never passed over.
  bool Recover() {
    if (!lenient_ || invalid_) return false;
    message_.clear();
    steps_.clear();
    return true;
  }

  // Called while unwinding, innermost step first. Keys are copied: a map's key may be an
  // unescaped copy that does not outlive its loop.
  void AddKey(std::string_view key) { steps_.push_back({std::string(key), 0, false}); }
  void AddIndex(std::size_t index) { steps_.push_back({{}, index, true}); }

  JsonError TakeError() {
    std::string path;
    if (!invalid_) {
      for (auto it = steps_.rbegin(); it != steps_.rend(); ++it) {
        if (it->isIndex) {
          path += '[';
          path += std::to_string(it->index);
          path += ']';
        } else {
          if (!path.empty()) path += '.';
          path += it->key;
        }
      }
    }
    return JsonError{std::move(path), std::move(message_)};
  }

  static TextCursor MakeCursor(TextReadState& state, Value& value, int depth) {
    return TextCursor(state, &value, depth);
  }
  static Value& ValueOf(TextCursor& cursor) { return *static_cast<Value*>(cursor.value_); }

 private:
  // The error's path, collected step by step while the failed read unwinds.
  struct OwnedStep {
    std::string key;
    std::size_t index;
    bool isIndex;
  };
  const char* end_;
  std::vector<OwnedStep> steps_;
  std::string message_;
  bool lenient_;
  bool invalid_ = false;
};

namespace {

// Eight bytes of the text from `p`. The text is read from a copy padded with zeros past its end,
// so a load that starts inside the text never leaves the buffer.
inline uint64_t Load8(const char* p) {
  uint64_t word;
  std::memcpy(&word, p, 8);
  return word;
}

// The bytes of `word` equal to the byte repeated in `pattern`: the lowest set high bit marks the
// first such byte exactly (bits above it may be false matches, which no caller looks at).
inline uint64_t BytesEqual(uint64_t word, uint64_t pattern) {
  const uint64_t x = word ^ pattern;
  return (x - 0x0101010101010101ULL) & ~x & 0x8080808080808080ULL;
}

// The bytes of `word` below 0x20 (control characters, and the zeros past the text's end), marked
// as BytesEqual marks them.
inline uint64_t BytesBelowSpace(uint64_t word) {
  return (word - 0x2020202020202020ULL) & ~word & 0x8080808080808080ULL;
}

// The first quote, backslash or control character at or after `p`. Strings and keys are short:
// sixteen bytes are looked at per step (eight without SSE2), without a call. The zeros past the
// text's end stop it.
[[gnu::always_inline]] inline const char* StringStop(const char* p) {
#if defined(__SSE2__)
  const __m128i quotes = _mm_set1_epi8('"');
  const __m128i backslashes = _mm_set1_epi8('\\');
  const __m128i controls = _mm_set1_epi8(0x1F);
  for (;; p += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i found = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(bytes, quotes), _mm_cmpeq_epi8(bytes, backslashes)),
        _mm_cmpeq_epi8(_mm_min_epu8(bytes, controls), bytes));
    const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(found));
    if (mask != 0) return p + __builtin_ctz(mask);
  }
#else
  constexpr uint64_t kQuotes = 0x2222222222222222ULL;
  constexpr uint64_t kBackslashes = 0x5C5C5C5C5C5C5C5CULL;
  for (;; p += 8) {
    const uint64_t word = Load8(p);
    const uint64_t found =
        BytesEqual(word, kQuotes) | BytesEqual(word, kBackslashes) | BytesBelowSpace(word);
    if (found != 0) return p + (__builtin_ctzll(found) >> 3);
  }
#endif
}

// A string's contents as they stand in the text, from the byte after its opening quote.
struct StringSpan {
  const char* end = nullptr;  // its closing quote; null when the string is not JSON
  bool escaped = false;       // whether it holds escapes
};

[[gnu::always_inline]] inline StringSpan ScanString(const char* p) {
  StringSpan span;
  for (;;) {
    p = StringStop(p);
    if (*p == '"') [[likely]] {
      span.end = p;
      return span;
    }
    if (*p != '\\') return span;  // a control character, or the end of the text
    span.escaped = true;
    switch (p[1]) {
      case '"':
      case '\\':
      case '/':
      case 'b':
      case 'f':
      case 'n':
      case 'r':
      case 't':
        p += 2;
        break;
      default: {
        const Escape escape = ReadEscape(p);
        if (escape.end == nullptr) return span;
        p = escape.end;
      }
    }
  }
}

// The contents of a string with escapes, unescaped into `out` (its escapes are known valid). No
// escape is shorter than what it stands for, so the text's length is room enough.
void Unescape(const char* p, const char* end, std::string& out) {
  out.resize(static_cast<std::size_t>(end - p));
  char* begin = out.data();
  char* to = begin;
  while (p < end) {
    if (*p != '\\') {
      *to++ = *p++;
      continue;
    }
    const Escape escape = ReadEscape(p);
    to = PutUtf8(to, escape.codePoint);
    p = escape.end;
  }
  out.resize(static_cast<std::size_t>(to - begin));
}

// The end of the value at `p`, checked for being JSON and for nesting no deeper than kMaxDepth
// (`depth` is the value's own); null, with the error recorded, when it is neither.
const char* SkipValue(TextReadState& state, const char* p, int depth) {
  switch (*p) {
    case '{': {
      if (depth >= kMaxDepth) return state.TooDeep(), nullptr;
      p = SkipSpace(p + 1);
      if (*p == '}') return p + 1;
      for (;;) {
        if (*p != '"') return state.Invalid(), nullptr;
        const StringSpan key = ScanString(p + 1);
        if (key.end == nullptr) return state.Invalid(), nullptr;
        p = SkipSpace(key.end + 1);
        if (*p != ':') return state.Invalid(), nullptr;
        p = SkipValue(state, SkipSpace(p + 1), depth + 1);
        if (p == nullptr) return nullptr;
        p = SkipSpace(p);
        if (*p == '}') return p + 1;
        if (*p != ',') return state.Invalid(), nullptr;
        p = SkipSpace(p + 1);
      }
    }
    case '[': {
      if (depth >= kMaxDepth) return state.TooDeep(), nullptr;
      p = SkipSpace(p + 1);
      if (*p == ']') return p + 1;
      for (;;) {
        p = SkipValue(state, p, depth + 1);
        if (p == nullptr) return nullptr;
        p = SkipSpace(p);
        if (*p == ']') return p + 1;
        if (*p != ',') return state.Invalid(), nullptr;
        p = SkipSpace(p + 1);
      }
    }
    case '"': {
      const StringSpan span = ScanString(p + 1);
      if (span.end == nullptr) return state.Invalid(), nullptr;
      return span.end + 1;
    }
    case 't':
      if (!IsLiteral(p, "true")) return state.Invalid(), nullptr;
      return p + 4;
    case 'f':
      if (!IsLiteral(p, "false")) return state.Invalid(), nullptr;
      return p + 5;
    case 'n':
      if (!IsLiteral(p, "null")) return state.Invalid(), nullptr;
      return p + 4;
    default: {
      const NumberShape shape = ScanNumber(p);
      if (shape.end == nullptr) return state.Invalid(), nullptr;
      // Only a number with an exponent or hundreds of digits can be beyond a double's range.
      if (shape.exponent || shape.wholeDigits > 300) {
        double value = 0.0;
        if (!NumberValue(p, shape.end, value)) return state.Invalid(), nullptr;
      }
      return shape.end;
    }
  }
}

// The name of the value's type in messages, or nothing when the value is no JSON.
std::string_view TypeName(const char* at) {
  switch (*at) {
    case '{':
      return "object";
    case '[':
      return "array";
    case '"':
      return "string";
    case 't':
    case 'f':
      return "boolean";
    case 'n':
      return "null";
    default: {
      // The whole number is looked at, so that a malformed one is told from a mistyped one.
      const NumberShape shape = ScanNumber(at);
      if (shape.end == nullptr) return {};
      if (shape.integer) {
        // A whole number beyond 64 bits has no type here: only a float or a double takes it.
        const IntegerValue value = ReadIntegerValue(at, shape.end);
        if (value.overflow || (value.negative && value.magnitude > uint64_t{1} << 63)) return {};
        return "integer";
      }
      double value = 0.0;
      if (!NumberValue(at, shape.end, value)) return {};
      return "number";
    }
  }
}

}  // namespace

bool TextReadState::WrongType(std::string_view expected, const char* at) {
  const std::string_view got = TypeName(at);
  if (got.empty() || got == expected) return Invalid();
  std::string message = "expected ";
  message += expected;
  message += ", got ";
  message += got;
  return Fail(std::move(message));
}

namespace {

// Keys are short: compared in place, without a library call per candidate. Overlapping loads
// cover the tail, so no byte is compared on its own unless the key is one byte long.
template <class W>
inline bool SameAt(const char* a, const char* b) {
  W x;
  W y;
  std::memcpy(&x, a, sizeof(W));
  std::memcpy(&y, b, sizeof(W));
  return x == y;
}

inline bool SameKey(std::string_view a, std::string_view b) {
  const std::size_t n = a.size();
  if (n != b.size()) return false;
  const char* x = a.data();
  const char* y = b.data();
  if (n >= 8) {
    for (std::size_t i = 0; i + 8 < n; i += 8) {
      if (!SameAt<uint64_t>(x + i, y + i)) return false;
    }
    return SameAt<uint64_t>(x + n - 8, y + n - 8);
  }
  if (n >= 4) return SameAt<uint32_t>(x, y) && SameAt<uint32_t>(x + n - 4, y + n - 4);
  if (n >= 2) return SameAt<uint16_t>(x, y) && SameAt<uint16_t>(x + n - 2, y + n - 2);
  return n == 0 || *x == *y;
}

// A number written plainly, -?(0|[1-9][0-9]*)(.[0-9]+)?, with at most 15 digits in all: the
// usual shape of the numbers read. `digits` holds its digits as one integer and `decimals` how
// many of them follow the point.
struct PlainNumber {
  uint64_t digits = 0;
  int decimals = 0;
  bool negative = false;
};

// The bytes that may end a plain number: the end of the value it is.
inline constexpr auto kEndsPlainNumber = [] {
  std::array<bool, 256> ends{};
  for (const unsigned char c : {',', '}', ']', ' ', '\n', '\r', '\t'}) ends[c] = true;
  return ends;
}();

// Reads a plain number at `p` and gives the byte after it; null for any other text (an
// exponent, more digits, not a number), which the full parser then reads or refuses. The text is
// padded, so the byte after the number can always be looked at. The digits and the point are
// taken in one loop and the shape is checked once at the end.
[[gnu::always_inline]] inline const char* ReadPlainNumber(const char* p, PlainNumber& number) {
  number.negative = *p == '-';
  const char* first = p + (number.negative ? 1 : 0);
  const char* point = nullptr;
  uint64_t digits = 0;
  const char* q = first;
  for (;; ++q) {
    const unsigned digit = static_cast<unsigned char>(*q) - unsigned{'0'};
    if (digit <= 9) {
      // Longer runs are refused below; the value they wrap to is never used.
      digits = digits * 10 + digit;
    } else if (*q == '.' && point == nullptr) {
      point = q;
    } else {
      break;
    }
  }
  const char* wholeEnd = point != nullptr ? point : q;
  // A whole part of at least one digit, no leading zero, and digits after any point.
  if (wholeEnd == first || (*first == '0' && wholeEnd - first > 1)) return nullptr;
  const std::ptrdiff_t decimals = point != nullptr ? q - point - 1 : 0;
  if (point != nullptr && decimals == 0) return nullptr;
  if ((wholeEnd - first) + decimals > 15) return nullptr;
  // Only the end of the value may follow: anything else is for the full parser to judge.
  if (!kEndsPlainNumber[static_cast<unsigned char>(*q)]) return nullptr;
  number.digits = digits;
  number.decimals = static_cast<int>(decimals);
  return q;
}

// The double nearest to a plain number: at most 15 digits are exact in a double, and so is a
// power of ten up to 1e22, so one correctly rounded division gives what any full parser gives.
inline double PlainNumberValue(const PlainNumber& number) {
  static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const double value = static_cast<double>(number.digits) / kPowers[number.decimals];
  return number.negative ? -value : value;
}

// The first eight bytes of a key, fewer for a shorter key (the rest zero). `padded` says whether
// eight bytes may be loaded from the key's start whatever its length.
inline uint64_t Head(std::string_view key, bool padded) {
  uint64_t head = 0;
  if (padded) {
    head = Load8(key.data());
    if (key.size() < 8) head &= (uint64_t{1} << (key.size() * 8)) - 1;
  } else {
    std::memcpy(&head, key.data(), key.size() < 8 ? key.size() : 8);
  }
  return head;
}

// A key's head mixed with its length.
inline uint64_t KeyHash(std::string_view key, bool padded) {
  return (Head(key, padded) ^ (static_cast<uint64_t>(key.size()) << 56)) * 0x9E3779B97F4A7C15ULL;
}

// The declared keys of one field list as an open-addressed table, so that a key found out of the
// declared order (a writer that sorts its keys) costs one probe, not a scan of the list.
class KeyTable {
 public:
  explicit KeyTable(const ObjectSpec& spec) {
    unsigned bits = 3;
    while ((std::size_t{1} << bits) < spec.count * 2) ++bits;
    shift_ = 64 - bits;
    slots_.assign(std::size_t{1} << bits, 0);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = 0; i < spec.count; ++i) {
      std::size_t slot = KeyHash(spec.fields[i].key, false) >> shift_;
      while (slots_[slot] != 0) slot = (slot + 1) & mask;
      slots_[slot] = static_cast<uint32_t>(i + 1);
    }
    heads_.resize(spec.count);
    masks_.resize(spec.count);
    for (std::size_t i = 0; i < spec.count; ++i) {
      const std::size_t size = spec.fields[i].key.size();
      heads_[i] = Head(spec.fields[i].key, false);
      masks_[i] = size < 8 ? (uint64_t{1} << (size * 8)) - 1 : ~uint64_t{0};
    }
    next_.resize(spec.count + 1);
    for (std::size_t i = 0; i < spec.count; ++i) next_[i] = static_cast<uint32_t>(i + 1);
    next_[spec.count] = 0;
#if defined(__SSE2__)
    // The expected key is matched in the text together with its closing quote and a colon right
    // after it, in one compare: a key that holds a quote or a backslash, or that is too long for
    // one compare, is always looked up.
    patterns_.resize(spec.count + 1);
    for (std::size_t i = 0; i < spec.count; ++i) {
      const std::string_view key = spec.fields[i].key;
      if (key.size() + 2 > 16 || key.find_first_of("\"\\") != std::string_view::npos) continue;
      std::memcpy(patterns_[i].bytes, key.data(), key.size());
      patterns_[i].bytes[key.size()] = '"';
      patterns_[i].bytes[key.size() + 1] = ':';
      patterns_[i].mask = (1U << (key.size() + 2)) - 1;
      patterns_[i].length = static_cast<uint32_t>(key.size());
    }
#endif
  }

  // Whether the key at `at` (the byte after its opening quote) is the key of the field at
  // `index`, closed and followed at once by its colon. False when it may be but cannot be told
  // so quickly: the caller then scans and looks the key up.
  [[gnu::always_inline]] bool IsAt(std::size_t index, const char* at) const {
#if defined(__SSE2__)
    const Pattern& pattern = patterns_[index];
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i expected = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pattern.bytes));
    const unsigned same = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, expected)));
    return pattern.mask != 0 && (same & pattern.mask) == pattern.mask;
#else
    (void)index;
    (void)at;
    return false;
#endif
  }
  // The length of the key of the field at `index`.
  std::size_t LengthOf(std::size_t index) const {
#if defined(__SSE2__)
    return patterns_[index].length;
#else
    (void)index;
    return 0;
#endif
  }

  // The key expected after the field at `index` (spec.count: before the first one): the one that
  // followed it last time, at first the next declared one. Objects of one kind written by one
  // writer list their keys in one order, whichever it is.
  std::size_t Next(std::size_t index) const {
    return next_[index];
  }
  void Learn(std::size_t previous, std::size_t found) {
    next_[previous] = static_cast<uint32_t>(found);
  }

  // Whether `key` is the key of the field at `index` (any index; spec.count is none). `key` lies
  // in the padded text: its first eight bytes are compared at once.
  bool Is(const ObjectSpec& spec, std::size_t index, std::string_view key) const {
    if (index >= spec.count) return false;
    const std::string_view declared = spec.fields[index].key;
    if (declared.size() != key.size() || heads_[index] != (Load8(key.data()) & masks_[index])) {
      return false;
    }
    return key.size() <= 8 || SameKey(declared.substr(8), key.substr(8));
  }

  // The index of `key` in `spec`, or spec.count. `key` lies in the padded text or in a string
  // (an unescaped key), which has room for the eight bytes loaded from its start.
  std::size_t Find(const ObjectSpec& spec, std::string_view key) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = KeyHash(key, true) >> shift_;
    while (const uint32_t entry = slots_[slot]) {
      if (SameKey(spec.fields[entry - 1].key, key)) return entry - 1;
      slot = (slot + 1) & mask;
    }
    return spec.count;
  }

 private:
  unsigned shift_ = 61;
  std::vector<uint32_t> slots_;  // field index + 1; 0 is empty
  std::vector<uint32_t> next_;   // by field index, and spec.count for the start
  std::vector<uint64_t> heads_;  // by field index: the key's first eight bytes
  std::vector<uint64_t> masks_;  // by field index: the bytes of those eight the key has
#if defined(__SSE2__)
  struct Pattern {
    char bytes[16] = {};  // the key, its closing quote and a colon
    unsigned mask = 0;    // the bytes of those sixteen to compare; 0: never matched so
    uint32_t length = 0;
  };
  std::vector<Pattern> patterns_;  // by field index, and spec.count (never matched)
#endif
};

// The key tables of this thread, built the first time a field list is read. A small cache in
// front keeps the lookup to one compare for the lists read most.
KeyTable& KeyTableOf(const ObjectSpec& spec) {
  struct Cache {
    const FieldSpec* fields[256] = {};
    KeyTable* tables[256] = {};
    std::unordered_map<const FieldSpec*, std::unique_ptr<KeyTable>> owned;
  };
  static thread_local Cache cache;
  const auto address = reinterpret_cast<std::uintptr_t>(spec.fields);
  const std::size_t line = ((address >> 4) ^ (address >> 12)) & 255;
  if (cache.fields[line] != spec.fields) {
    std::unique_ptr<KeyTable>& table = cache.owned[spec.fields];
    if (!table) table = std::make_unique<KeyTable>(spec);
    cache.fields[line] = spec.fields;
    cache.tables[line] = table.get();
  }
  return *cache.tables[line];
}

// Lists this short are scanned: a probe would cost more than the compares it saves. Where the
// expected key is matched in one compare (SSE2), every list has a table.
#if defined(__SSE2__)
constexpr std::size_t kScannedListSize = 0;
#else
constexpr std::size_t kScannedListSize = 4;
#endif

}  // namespace

std::string NumberText(double value) {
  return nlohmann::json(value).dump();
}

JsonStatus ReadText(std::string_view text, std::string_view expected, void* target,
                    bool (*read)(TextCursor&, void*), ReadMode mode) {
  if (text.empty()) return JsonError{{}, "empty JSON text"};
  // Text that is not UTF-8 is refused before anything of it is read.
  if (!simdjson::validate_utf8(text.data(), text.size())) {
    return JsonError{{}, "invalid JSON text"};
  }
  static thread_local Workspace shared;
  std::unique_ptr<Workspace> own;
  Workspace* workspace = &shared;
  if (shared.busy) {
    own = std::make_unique<Workspace>();
    workspace = own.get();
  }
  workspace->busy = true;
  struct Release {
    Workspace* w;
    ~Release() { w->busy = false; }
  } release{workspace};

  const std::string_view padded = workspace->Pad(text);
  const char* end = padded.data() + padded.size();
  TextReadState state(end, mode == ReadMode::Lenient);
  const char* start = SkipSpace(padded.data());
  if (*start != '{' && *start != '[') {
    // Field lists, vectors and maps are arrays or objects: a scalar at the top is no such value.
    const char* after = SkipValue(state, start, 0);
    if (after == nullptr || SkipSpace(after) != end) return JsonError{{}, "invalid JSON text"};
    // A whole number beyond 64 bits is a number too, though no integer field takes it.
    std::string_view got = TypeName(start);
    if (got.empty() || got == "integer") got = "number";
    return JsonError{{}, "expected " + std::string(expected) + ", got " + std::string(got)};
  }
  Value value{start};
  TextCursor cursor = TextReadState::MakeCursor(state, value, 0);
  if (!read(cursor, target)) return state.TakeError();
  const char* after = value.next != nullptr ? value.next : SkipValue(state, start, 0);
  if (after == nullptr) return state.TakeError();
  if (SkipSpace(after) != end) return JsonError{{}, "invalid JSON text"};
  return {};
}

}  // namespace internal

using internal::TextReadState;
using internal::Value;

bool TextCursor::IsNull() {
  Value& value = TextReadState::ValueOf(*this);
  if (*value.at != 'n' || !internal::IsLiteral(value.at, "null")) return false;
  value.next = value.at + 4;
  return true;
}

bool TextCursor::Read(bool& out) {
  Value& value = TextReadState::ValueOf(*this);
  if (*value.at == 't' && internal::IsLiteral(value.at, "true")) {
    out = true;
    value.next = value.at + 4;
    return true;
  }
  if (*value.at == 'f' && internal::IsLiteral(value.at, "false")) {
    out = false;
    value.next = value.at + 5;
    return true;
  }
  return state_.WrongType("boolean", value.at);
}

namespace {

// Ends the read: the number `shown` is beyond the range of `name`. Kept out of the readers'
// paths, which then need no room for building the message.
[[gnu::noinline, gnu::cold]] bool OutOfRange(TextReadState& state, const std::string& shown,
                                             const char* name) {
  return state.Fail("value " + shown + " out of range for " + name);
}

// Reads an integer of type I, naming `name` in the out-of-range message.
template <class I>
bool ReadInteger(TextReadState& state, Value& value, I& out, const char* name) {
  const char* at = value.at;
  internal::IntegerValue number;
  // A plain integer is read in the same pass that finds its end.
  internal::PlainNumber plain;
  const char* plainEnd = internal::ReadPlainNumber(at, plain);
  if (plainEnd != nullptr && plain.decimals == 0) {
    number.magnitude = plain.digits;
    number.negative = plain.negative;
    value.next = plainEnd;
  } else {
    const internal::NumberShape shape = internal::ScanNumber(at);
    if (shape.end == nullptr || !shape.integer) return state.WrongType("integer", at);
    number = internal::ReadIntegerValue(at, shape.end);
    if (number.overflow || (number.negative && number.magnitude > uint64_t{1} << 63)) {
      return state.Invalid();  // no whole number this reader takes: beyond 64 bits
    }
    value.next = shape.end;
  }
  if (number.negative) {
    const int64_t signedValue =
        number.magnitude == uint64_t{1} << 63 ? INT64_MIN : -static_cast<int64_t>(number.magnitude);
    if constexpr (std::is_same_v<I, uint64_t>) {
      if (signedValue < 0) {
        return OutOfRange(state, std::to_string(signedValue), name);
      }
      out = 0;
      return true;
    } else {
      if (signedValue < static_cast<int64_t>(std::numeric_limits<I>::min())) {
        return OutOfRange(state, std::to_string(signedValue), name);
      }
      out = static_cast<I>(signedValue);
      return true;
    }
  }
  if (number.magnitude > static_cast<uint64_t>(std::numeric_limits<I>::max())) {
    return OutOfRange(state, std::to_string(number.magnitude), name);
  }
  out = static_cast<I>(number.magnitude);
  return true;
}

}  // namespace

bool TextCursor::Read(int32_t& out) {
  return ReadInteger(state_, TextReadState::ValueOf(*this), out, "int32");
}
bool TextCursor::Read(uint32_t& out) {
  return ReadInteger(state_, TextReadState::ValueOf(*this), out, "uint32");
}
bool TextCursor::Read(int64_t& out) {
  return ReadInteger(state_, TextReadState::ValueOf(*this), out, "int64");
}
bool TextCursor::Read(uint64_t& out) {
  return ReadInteger(state_, TextReadState::ValueOf(*this), out, "uint64");
}

namespace {

// Reads any JSON number as a double: the plain ones in line, the others here.
[[gnu::noinline]] bool ReadFullNumber(TextReadState& state, Value& value, double& out) {
  const char* at = value.at;
  const internal::NumberShape shape = internal::ScanNumber(at);
  if (shape.end == nullptr || !internal::NumberValue(at, shape.end, out)) {
    return state.WrongType("number", at);
  }
  value.next = shape.end;
  return true;
}

// Reads a number that is not plain into a float, or refuses it.
[[gnu::noinline]] bool ReadFullFloat(TextReadState& state, Value& value, float& out) {
  double number = 0.0;
  if (!ReadFullNumber(state, value, number)) return false;
  if (std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max())) {
    return OutOfRange(state, internal::NumberText(number), "float");
  }
  out = static_cast<float>(number);
  return true;
}

}  // namespace

bool TextCursor::Read(float& out) {
  Value& value = TextReadState::ValueOf(*this);
  internal::PlainNumber plain;
  // A plain number has at most 15 digits: always within a float's range.
  if (const char* end = internal::ReadPlainNumber(value.at, plain)) [[likely]] {
    out = static_cast<float>(internal::PlainNumberValue(plain));
    value.next = end;
    return true;
  }
  return ReadFullFloat(state_, value, out);
}

bool TextCursor::Read(double& out) {
  Value& value = TextReadState::ValueOf(*this);
  internal::PlainNumber plain;
  if (const char* end = internal::ReadPlainNumber(value.at, plain)) [[likely]] {
    out = internal::PlainNumberValue(plain);
    value.next = end;
    return true;
  }
  return ReadFullNumber(state_, value, out);
}

namespace {

// Reads a string that holds an escape (or is not JSON) into `out`: the rarer case, kept off the
// path of the plain ones.
[[gnu::noinline]] bool ReadEscapedString(TextReadState& state, Value& value, std::string& out) {
  const char* begin = value.at + 1;
  const internal::StringSpan span = internal::ScanString(begin);
  if (span.end == nullptr) return state.Invalid();
  internal::Unescape(begin, span.end, out);
  value.next = span.end + 1;
  return true;
}

}  // namespace

bool TextCursor::Read(std::string& out) {
  Value& value = TextReadState::ValueOf(*this);
  if (*value.at != '"') [[unlikely]] {
    return state_.WrongType("string", value.at);
  }
  // A string without escapes is copied straight from the text, once.
  const char* begin = value.at + 1;
  const char* end = internal::StringStop(begin);
  if (*end != '"') [[unlikely]] {
    return ReadEscapedString(state_, value, out);
  }
  out.clear();
  out.append(begin, static_cast<std::size_t>(end - begin));
  value.next = end + 1;
  return true;
}

bool TextCursor::Read(TimePoint& out) {
  std::string text;
  if (!Read(text)) return false;
  std::optional<TimePoint> time = ParseIso8601(text);
  if (!time) {
    std::string shown(std::string_view(text).substr(0, 40));
    return state_.Fail("expected an ISO 8601 time, got \"" + shown + "\"");
  }
  out = *time;
  return true;
}

bool TextCursor::ReadRaw(std::string_view& out) {
  Value& value = TextReadState::ValueOf(*this);
  // The walk over the value checks it for being JSON and for its nesting, counted from here.
  const char* end = internal::SkipValue(state_, value.at, depth_);
  if (end == nullptr) return false;
  value.next = end;
  out = std::string_view(value.at, static_cast<std::size_t>(end - value.at));
  return true;
}

namespace {

// The index of `key` among the declared keys, or spec.count; `hint` is tried first.
[[gnu::always_inline]] inline std::size_t FindField(const internal::ObjectSpec& spec,
                                                    std::string_view key, std::size_t hint,
                                                    const internal::KeyTable* table) {
  if (table != nullptr) {
    if (table->Is(spec, hint, key)) return hint;
    return table->Find(spec, key);
  }
  if (hint < spec.count && internal::SameKey(spec.fields[hint].key, key)) return hint;
  for (std::size_t i = 0; i < spec.count; ++i) {
    if (internal::SameKey(spec.fields[i].key, key)) return i;
  }
  return spec.count;
}

// Where the walk goes on after a value a read was given: past it when the read consumed it,
// otherwise past it once it has been checked. Null when the value is not JSON.
inline const char* After(TextReadState& state, const Value& value, int depth) {
  if (value.next != nullptr) return value.next;
  return internal::SkipValue(state, value.at, depth);
}

}  // namespace

bool TextCursor::ReadObject(const internal::ObjectSpec& spec, void* target) {
  Value& value = TextReadState::ValueOf(*this);
  if (*value.at != '{') return state_.WrongType("object", value.at);
  if (depth_ >= kMaxDepth) return state_.TooDeep();
  const int inner = depth_ + 1;
  // Short lists may be scanned; the others have a table, which also learns the order of the keys.
  internal::KeyTable* table =
      spec.count > internal::kScannedListSize ? &internal::KeyTableOf(spec) : nullptr;
  std::size_t previous = spec.count;
  std::size_t hint = table != nullptr ? table->Next(spec.count) : 0;
  std::string unescaped;
  // One cursor serves every field in turn.
  Value fieldValue{nullptr};
  TextCursor cursor = TextReadState::MakeCursor(state_, fieldValue, inner);
  const char* p = internal::SkipSpace(value.at + 1);
  if (*p == '}') {
    value.next = p + 1;
    return true;
  }
  for (;;) {
    if (*p != '"') return state_.Invalid();
    const char* keyStart = p + 1;
    std::size_t found = spec.count;
    if (table != nullptr && table->IsAt(hint, keyStart)) [[likely]] {
      // The key expected next, as it stands: the string and its colon need no further look.
      found = hint;
      p = internal::SkipSpace(keyStart + table->LengthOf(hint) + 2);
    } else {
      const internal::StringSpan span = internal::ScanString(keyStart);
      if (span.end == nullptr) return state_.Invalid();
      p = internal::SkipSpace(span.end + 1);
      if (*p != ':') return state_.Invalid();
      p = internal::SkipSpace(p + 1);
      // Keys are matched as they stand in the text; a key written with escapes is unescaped and
      // looked up again only when it matched nothing as it stands.
      std::string_view key(keyStart, static_cast<std::size_t>(span.end - keyStart));
      found = FindField(spec, key, hint, table);
      if (found == spec.count && span.escaped) {
        internal::Unescape(keyStart, span.end, unescaped);
        unescaped.reserve(unescaped.size() + 8);  // room for the eight-byte compares
        found = FindField(spec, unescaped, hint, table);
      }
    }
    if (found == spec.count) {
      p = internal::SkipValue(state_, p, inner);
      if (p == nullptr) return false;
    } else {
      if (table != nullptr) {
        if (found != hint) table->Learn(previous, found);
        hint = table->Next(found);
      } else {
        hint = found + 1;
      }
      previous = found;
      if (*p == 'n') {
        // Only null starts with n; anything else starting so is not JSON.
        if (!internal::IsLiteral(p, "null")) return state_.Invalid();
        p += 4;
      } else {
        fieldValue = Value{p};
        if (spec.fields[found].read(cursor, target)) {
          p = After(state_, fieldValue, inner);
        } else if (state_.Recover()) {
          p = internal::SkipValue(state_, fieldValue.at, inner);
        } else {
          state_.AddKey(spec.fields[found].key);
          return false;
        }
        if (p == nullptr) return false;
      }
    }
    p = internal::SkipSpace(p);
    if (*p == ',') {
      p = internal::SkipSpace(p + 1);
      continue;
    }
    if (*p != '}') return state_.Invalid();
    value.next = p + 1;
    return true;
  }
}

bool TextCursor::ReadArray(void* target, internal::ElementReadFn element) {
  Value& value = TextReadState::ValueOf(*this);
  if (*value.at != '[') return state_.WrongType("array", value.at);
  if (depth_ >= kMaxDepth) return state_.TooDeep();
  const int inner = depth_ + 1;
  const char* p = internal::SkipSpace(value.at + 1);
  if (*p == ']') {
    value.next = p + 1;
    return true;
  }
  // One cursor serves every element in turn.
  Value elementValue{nullptr};
  TextCursor cursor = TextReadState::MakeCursor(state_, elementValue, inner);
  std::size_t index = 0;
  for (;;) {
    elementValue = Value{p};
    if (element(cursor, target)) {
      p = After(state_, elementValue, inner);
      ++index;
    } else if (state_.Recover()) {
      p = internal::SkipValue(state_, elementValue.at, inner);
    } else {
      state_.AddIndex(index);
      return false;
    }
    if (p == nullptr) return false;
    p = internal::SkipSpace(p);
    if (*p == ',') {
      p = internal::SkipSpace(p + 1);
      continue;
    }
    if (*p != ']') return state_.Invalid();
    value.next = p + 1;
    return true;
  }
}

bool TextCursor::ReadMap(void* target, internal::EntryReadFn entry) {
  Value& value = TextReadState::ValueOf(*this);
  if (*value.at != '{') return state_.WrongType("object", value.at);
  if (depth_ >= kMaxDepth) return state_.TooDeep();
  const int inner = depth_ + 1;
  std::string unescaped;
  const char* p = internal::SkipSpace(value.at + 1);
  if (*p == '}') {
    value.next = p + 1;
    return true;
  }
  for (;;) {
    if (*p != '"') return state_.Invalid();
    const char* keyStart = p + 1;
    const internal::StringSpan span = internal::ScanString(keyStart);
    if (span.end == nullptr) return state_.Invalid();
    p = internal::SkipSpace(span.end + 1);
    if (*p != ':') return state_.Invalid();
    p = internal::SkipSpace(p + 1);
    std::string_view key(keyStart, static_cast<std::size_t>(span.end - keyStart));
    if (span.escaped) {
      internal::Unescape(keyStart, span.end, unescaped);
      key = unescaped;
    }
    Value entryValue{p};
    TextCursor cursor = TextReadState::MakeCursor(state_, entryValue, inner);
    if (entry(cursor, target, key)) {
      p = After(state_, entryValue, inner);
    } else if (state_.Recover()) {
      p = internal::SkipValue(state_, entryValue.at, inner);
    } else {
      state_.AddKey(key);
      return false;
    }
    if (p == nullptr) return false;
    p = internal::SkipSpace(p);
    if (*p == ',') {
      p = internal::SkipSpace(p + 1);
      continue;
    }
    if (*p != '}') return state_.Invalid();
    value.next = p + 1;
    return true;
  }
}

bool TextCursor::Fail(std::string message) {
  return state_.Fail(std::move(message));
}

bool TextCursor::FailInvalid() {
  return state_.Invalid();
}

}  // namespace base::json
