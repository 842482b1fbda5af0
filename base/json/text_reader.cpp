#include "base/json/text_reader.h"

#include "base/json/nesting.h"

#include <simdjson.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <unordered_map>

#include <nlohmann/json.hpp>

namespace base::json {
namespace internal {

namespace od = simdjson::ondemand;

namespace {

std::string_view TypeName(od::value& value) {
  od::json_type type;
  if (value.type().get(type)) return "invalid JSON";
  switch (type) {
    case od::json_type::array:
      return "array";
    case od::json_type::object:
      return "object";
    case od::json_type::string:
      return "string";
    case od::json_type::boolean:
      return "boolean";
    case od::json_type::null:
      return "null";
    case od::json_type::number: {
      // The whole number is parsed, so that a malformed one is told from a mistyped one.
      od::number number;
      if (value.get_number().get(number)) return "invalid JSON";
      return number.is_double() ? "number" : "integer";
    }
  }
  return "unknown";
}

// The padded copy of the text and the parser, kept between reads so that a read allocates
// only when a text is larger than any before. A read started while another is running (a
// codec reading text it found) gets its own.
struct Workspace {
  od::parser parser;
  std::unique_ptr<char[]> buffer;
  std::size_t capacity = 0;
  bool busy = false;

  std::string_view Pad(std::string_view text) {
    const std::size_t needed = text.size() + simdjson::SIMDJSON_PADDING;
    if (needed > capacity) {
      buffer = std::make_unique<char[]>(needed);
      capacity = needed;
    }
    std::memcpy(buffer.get(), text.data(), text.size());
    std::memset(buffer.get() + text.size(), 0, simdjson::SIMDJSON_PADDING);
    return {buffer.get(), text.size()};
  }
};

}  // namespace

// The state of one read: where the error is, once there is one.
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
  bool WrongType(std::string_view expected, od::value& value) {
    const std::string_view got = TypeName(value);
    if (got == expected || got == "invalid JSON") return Invalid();
    std::string message = "expected ";
    message += expected;
    message += ", got ";
    message += got;
    return Fail(std::move(message));
  }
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

  // Called while unwinding, innermost step first. Keys are copied: a map's key text may not
  // outlive the parser's buffer.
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

  static TextCursor MakeCursor(TextReadState& state, od::value& value, int depth) {
    return TextCursor(state, &value, depth);
  }
  static od::value& ValueOf(TextCursor& cursor) { return *static_cast<od::value*>(cursor.value_); }
  static TextReadState& StateOf(TextCursor& cursor) { return cursor.state_; }
  static int DepthOf(TextCursor& cursor) { return cursor.depth_; }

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

// The first quote or backslash at or after `p`, or nullptr when none comes before `limit` (the
// text's end). Strings and keys are short: eight bytes are looked at per step, without a call.
inline const char* QuoteOrBackslash(const char* p, const char* limit) {
  constexpr uint64_t kQuotes = 0x2222222222222222ULL;
  constexpr uint64_t kBackslashes = 0x5C5C5C5C5C5C5C5CULL;
  for (; p < limit; p += 8) {
    const uint64_t word = Load8(p);
    const uint64_t found = BytesEqual(word, kQuotes) | BytesEqual(word, kBackslashes);
    if (found != 0) {
      const char* at = p + (__builtin_ctzll(found) >> 3);
      return at < limit ? at : nullptr;
    }
  }
  return nullptr;
}

// The key of a field as it stands in the text, escapes and all: the bytes between its quotes.
// Its closing quote is the last one before the colon that precedes the value, so the key itself
// is never scanned.
std::string_view RawFieldKey(od::field& field) {
  const char* start = field.key().raw();
  const char* end = field.value().raw_json_token().data() - 2;
  if (*end != '"') {
    ++end;
    while (*end != '"') --end;  // the colon and any whitespace around it
  }
  return std::string_view(start, static_cast<std::size_t>(end - start));
}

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

// Reads a plain number at `p`; false for any other text (an exponent, more digits, not a number),
// which the full parser then reads or refuses. The text is padded, so the byte after the number
// can always be looked at.
[[gnu::always_inline]] inline bool ReadPlainNumber(const char* p, PlainNumber& number) {
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  number.negative = *p == '-';
  if (number.negative) ++p;
  if (!isDigit(*p)) return false;
  int count = 0;
  if (*p == '0') {
    ++p;
    count = 1;
  } else {
    while (isDigit(*p)) {
      if (++count > 15) return false;
      number.digits = number.digits * 10 + static_cast<uint64_t>(*p - '0');
      ++p;
    }
  }
  if (*p == '.') {
    ++p;
    if (!isDigit(*p)) return false;
    while (isDigit(*p)) {
      if (++count > 15) return false;
      number.digits = number.digits * 10 + static_cast<uint64_t>(*p - '0');
      ++number.decimals;
      ++p;
    }
  }
  // Only the end of the value may follow: anything else is for the full parser to judge.
  switch (*p) {
    case ',':
    case '}':
    case ']':
    case ' ':
    case '\n':
    case '\r':
    case '\t':
      return true;
    default:
      return false;
  }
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
  }

  // The key expected after the field at `index` (spec.count: before the first one): the one that
  // followed it last time, at first the next declared one. Objects of one kind written by one
  // writer list their keys in one order, whichever it is.
  std::size_t Next(std::size_t index) const { return next_[index]; }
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

  // The index of `key` in `spec`, or spec.count. `key` lies in the padded text or in the
  // parser's padded string buffer (an unescaped key).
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

// Lists this short are scanned: a probe would cost more than the compares it saves.
constexpr std::size_t kScannedListSize = 4;

// Skips a value no field takes, refusing nesting deeper than kMaxDepth.
bool Skip(TextReadState& state, od::value& value, int depth) {
  od::json_type type;
  if (value.type().get(type)) return state.Invalid();
  if (type == od::json_type::object) {
    if (depth >= kMaxDepth) return state.TooDeep();
    od::object object;
    if (value.get_object().get(object)) return state.Invalid();
    for (auto result : object) {
      od::field field;
      if (std::move(result).get(field)) return state.Invalid();
      if (!Skip(state, field.value(), depth + 1)) return false;
    }
    return true;
  }
  if (type == od::json_type::array) {
    if (depth >= kMaxDepth) return state.TooDeep();
    od::array array;
    if (value.get_array().get(array)) return state.Invalid();
    for (auto result : array) {
      od::value element;
      if (std::move(result).get(element)) return state.Invalid();
      if (!Skip(state, element, depth + 1)) return false;
    }
    return true;
  }
  // Scalars no field takes are still checked for being JSON.
  switch (type) {
    case od::json_type::number: {
      double number = 0.0;
      if (value.get_double().get(number)) return state.Invalid();
      return true;
    }
    case od::json_type::boolean: {
      bool flag = false;
      if (value.get_bool().get(flag)) return state.Invalid();
      return true;
    }
    case od::json_type::null: {
      bool null = false;
      if (value.is_null().get(null) || !null) return state.Invalid();
      return true;
    }
    case od::json_type::string: {
      od::raw_json_string raw;
      if (value.get_raw_json_string().get(raw)) return state.Invalid();
      return true;
    }
    default:
      return state.Invalid();
  }
}

}  // namespace

std::string NumberText(double value) {
  return nlohmann::json(value).dump();
}

JsonStatus ReadText(std::string_view text, std::string_view expected, void* target,
                    bool (*read)(TextCursor&, void*), ReadMode mode) {
  if (text.empty()) return JsonError{{}, "empty JSON text"};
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
  TextReadState state(padded.data() + padded.size(), mode == ReadMode::Lenient);
  od::document document;
  if (workspace->parser
          .iterate(padded.data(), padded.size(), padded.size() + simdjson::SIMDJSON_PADDING)
          .get(document)) {
    return JsonError{{}, "invalid JSON text"};
  }
  od::json_type type;
  if (document.type().get(type)) return JsonError{{}, "invalid JSON text"};
  bool ok = false;
  if (type == od::json_type::object || type == od::json_type::array) {
    od::value value;
    if (document.get_value().get(value)) return JsonError{{}, "invalid JSON text"};
    TextCursor cursor = TextReadState::MakeCursor(state, value, 0);
    ok = read(cursor, target);
  } else {
    // Field lists, vectors and maps are arrays or objects: a scalar at the top is no such value.
    std::string_view got = "number";
    if (type == od::json_type::string) got = "string";
    if (type == od::json_type::boolean) got = "boolean";
    if (type == od::json_type::null) got = "null";
    return JsonError{{}, "expected " + std::string(expected) + ", got " + std::string(got)};
  }
  if (!ok) return state.TakeError();
  if (document.current_location().error() == simdjson::SUCCESS) {
    return JsonError{{}, "invalid JSON text"};
  }
  return {};
}

}  // namespace internal

using internal::TextReadState;
using internal::od::json_type;

bool TextCursor::IsNull() {
  auto& value = TextReadState::ValueOf(*this);
  if (*value.raw_json_token().data() != 'n') return false;  // only null starts with n
  bool null = false;
  if (value.is_null().get(null)) return false;
  return null;
}

bool TextCursor::Read(bool& out) {
  auto& value = TextReadState::ValueOf(*this);
  if (value.get_bool().get(out)) return state_.WrongType("boolean", value);
  return true;
}

namespace {

// Reads an integer of type I, naming `name` in the out-of-range message.
template <class I>
bool ReadInteger(TextReadState& state, internal::od::value& value, I& out, const char* name) {
  int64_t signedValue = 0;
  // A plain integer is read from the text; the walk passes over the value it leaves unread.
  internal::PlainNumber plain;
  simdjson::error_code error = simdjson::INCORRECT_TYPE;
  if (internal::ReadPlainNumber(value.raw_json_token().data(), plain) && plain.decimals == 0) {
    signedValue =
        plain.negative ? -static_cast<int64_t>(plain.digits) : static_cast<int64_t>(plain.digits);
    error = simdjson::SUCCESS;
  } else {
    error = value.get_int64().get(signedValue);
  }
  if (error == simdjson::SUCCESS) {
    if constexpr (std::is_same_v<I, uint64_t>) {
      if (signedValue < 0) {
        return state.Fail("value " + std::to_string(signedValue) + " out of range for " + name);
      }
      out = static_cast<uint64_t>(signedValue);
      return true;
    } else {
      if (signedValue < static_cast<int64_t>(std::numeric_limits<I>::min()) ||
          signedValue > static_cast<int64_t>(std::numeric_limits<I>::max())) {
        return state.Fail("value " + std::to_string(signedValue) + " out of range for " + name);
      }
      out = static_cast<I>(signedValue);
      return true;
    }
  }
  (void)error;
  uint64_t unsignedValue = 0;
  if (value.get_uint64().get(unsignedValue) == simdjson::SUCCESS) {
    if constexpr (std::is_same_v<I, uint64_t>) {
      out = unsignedValue;
      return true;
    } else {
      return state.Fail("value " + std::to_string(unsignedValue) + " out of range for " + name);
    }
  }
  return state.WrongType("integer", value);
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

bool TextCursor::Read(float& out) {
  auto& value = TextReadState::ValueOf(*this);
  // A plain number is read from the text; the walk passes over the value it leaves unread.
  internal::PlainNumber plain;
  if (internal::ReadPlainNumber(value.raw_json_token().data(), plain)) {
    out = static_cast<float>(internal::PlainNumberValue(plain));
    return true;
  }
  double number = 0.0;
  if (value.get_double().get(number)) return state_.WrongType("number", value);
  if (std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max())) {
    return state_.Fail("value " + internal::NumberText(number) + " out of range for float");
  }
  out = static_cast<float>(number);
  return true;
}

bool TextCursor::Read(double& out) {
  auto& value = TextReadState::ValueOf(*this);
  internal::PlainNumber plain;
  if (internal::ReadPlainNumber(value.raw_json_token().data(), plain)) {
    out = internal::PlainNumberValue(plain);
    return true;
  }
  if (value.get_double().get(out)) return state_.WrongType("number", value);
  return true;
}

bool TextCursor::Read(std::string& out) {
  auto& value = TextReadState::ValueOf(*this);
  // A string without escapes is copied straight from the text, once.
  const char* token = value.raw_json_token().data();
  if (*token == '"') {
    const char* end = internal::QuoteOrBackslash(token + 1, state_.End());
    internal::od::raw_json_string raw;
    if (end != nullptr && *end == '"' &&
        value.get_raw_json_string().get(raw) == simdjson::SUCCESS) {
      out.clear();
      out.append(token + 1, static_cast<std::size_t>(end - token - 1));
      return true;
    }
  }
  std::string_view text;
  if (value.get_string().get(text)) return state_.WrongType("string", value);
  out.assign(text.data(), text.size());
  return true;
}

bool TextCursor::Read(TimePoint& out) {
  auto& value = TextReadState::ValueOf(*this);
  std::string_view text;
  if (value.get_string().get(text)) return state_.WrongType("string", value);
  std::optional<TimePoint> time = ParseIso8601(text);
  if (!time) {
    std::string shown(text.substr(0, 40));
    return state_.Fail("expected an ISO 8601 time, got \"" + shown + "\"");
  }
  out = *time;
  return true;
}

bool TextCursor::ReadRaw(std::string_view& out) {
  auto& value = TextReadState::ValueOf(*this);
  json_type type;
  if (value.type().get(type)) return state_.Invalid();
  std::string_view raw;
  if (type == json_type::object) {
    internal::od::object object;
    if (value.get_object().get(object) || object.raw_json().get(raw)) return state_.Invalid();
  } else if (type == json_type::array) {
    internal::od::array array;
    if (value.get_array().get(array) || array.raw_json().get(raw)) return state_.Invalid();
  } else {
    raw = value.raw_json_token();
    if (!internal::Skip(state_, value, depth_)) return false;  // checks and consumes the scalar
  }
  while (!raw.empty() &&
         (raw.back() == ' ' || raw.back() == '\n' || raw.back() == '\r' || raw.back() == '\t')) {
    raw.remove_suffix(1);
  }
  if (depth_ > kMaxDepth || NestsDeeperThan(raw, static_cast<std::size_t>(kMaxDepth - depth_))) {
    return state_.TooDeep();
  }
  out = raw;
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

}  // namespace

bool TextCursor::ReadObject(const internal::ObjectSpec& spec, void* target) {
  auto& value = TextReadState::ValueOf(*this);
  internal::od::object object;
  if (value.get_object().get(object)) return state_.WrongType("object", value);
  if (depth_ >= kMaxDepth) return state_.TooDeep();
  const int inner = depth_ + 1;
  // Short lists are scanned; longer ones have a table, which also learns the order of the keys.
  internal::KeyTable* table =
      spec.count > internal::kScannedListSize ? &internal::KeyTableOf(spec) : nullptr;
  std::size_t previous = spec.count;
  std::size_t hint = table != nullptr ? table->Next(spec.count) : 0;
  for (auto result : object) {
    if (result.error()) return state_.Invalid();
    internal::od::field& field = result.value_unsafe();  // no copy of the field
    // Keys are matched as they stand in the text; a key written with escapes is unescaped and
    // looked up again only when it matched nothing as it stands.
    std::string_view key = internal::RawFieldKey(field);
    std::size_t found = FindField(spec, key, hint, table);
    if (found == spec.count && std::memchr(key.data(), '\\', key.size()) != nullptr) {
      if (field.unescaped_key().get(key)) return state_.Invalid();
      found = FindField(spec, key, hint, table);
    }
    internal::od::value& fieldValue = field.value();
    if (found == spec.count) {
      if (!internal::Skip(state_, fieldValue, inner)) return false;
      continue;
    }
    if (table != nullptr) {
      if (found != hint) table->Learn(previous, found);
      hint = table->Next(found);
    } else {
      hint = found + 1;
    }
    previous = found;
    // Only null starts with n; anything else starting so is not JSON.
    if (*fieldValue.raw_json_token().data() == 'n') {
      bool null = false;
      if (fieldValue.is_null().get(null)) return state_.Invalid();
      if (null) continue;
    }
    TextCursor cursor = TextReadState::MakeCursor(state_, fieldValue, inner);
    if (!spec.fields[found].read(cursor, target)) {
      if (state_.Recover()) continue;
      state_.AddKey(spec.fields[found].key);
      return false;
    }
  }
  return true;
}

bool TextCursor::ReadArray(void* target, internal::ElementReadFn element) {
  auto& value = TextReadState::ValueOf(*this);
  internal::od::array array;
  if (value.get_array().get(array)) return state_.WrongType("array", value);
  if (depth_ >= kMaxDepth) return state_.TooDeep();
  std::size_t index = 0;
  for (auto result : array) {
    if (result.error()) return state_.Invalid();
    internal::od::value& elementValue = result.value_unsafe();
    TextCursor cursor = TextReadState::MakeCursor(state_, elementValue, depth_ + 1);
    if (!element(cursor, target)) {
      if (state_.Recover()) continue;
      state_.AddIndex(index);
      return false;
    }
    ++index;
  }
  return true;
}

bool TextCursor::ReadMap(void* target, internal::EntryReadFn entry) {
  auto& value = TextReadState::ValueOf(*this);
  internal::od::object object;
  if (value.get_object().get(object)) return state_.WrongType("object", value);
  if (depth_ >= kMaxDepth) return state_.TooDeep();
  for (auto result : object) {
    internal::od::field field;
    if (std::move(result).get(field)) return state_.Invalid();
    std::string_view key;
    if (field.unescaped_key().get(key)) return state_.Invalid();
    TextCursor cursor = TextReadState::MakeCursor(state_, field.value(), depth_ + 1);
    if (!entry(cursor, target, key)) {
      if (state_.Recover()) continue;
      state_.AddKey(key);
      return false;
    }
  }
  return true;
}

bool TextCursor::Fail(std::string message) {
  return state_.Fail(std::move(message));
}

bool TextCursor::FailInvalid() {
  return state_.Invalid();
}

}  // namespace base::json
