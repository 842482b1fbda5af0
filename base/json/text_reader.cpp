#include "base/json/text_reader.h"

#include "base/json/nesting.h"

#include <simdjson.h>

#include <cmath>
#include <cstring>
#include <memory>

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

// The key of a field as it stands in the text; keys holding escapes are unescaped. `limit` is
// the end of the text (its closing quote was found before the walk; this is a second guard).
bool FieldKey(od::field& field, const char* limit, std::string_view& key) {
  const char* start = field.key().raw();
  const char* end = start;
  bool escaped = false;
  while (*end != '"') {
    if (end >= limit) return false;
    escaped |= *end == '\\';
    ++end;
  }
  if (!escaped) {
    key = std::string_view(start, static_cast<std::size_t>(end - start));
    return true;
  }
  return field.unescaped_key().get(key) == simdjson::SUCCESS;
}

// Keys are short: compared in place, without a library call per candidate.
inline bool SameKey(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  std::size_t i = 0;
  for (; i + 8 <= a.size(); i += 8) {
    uint64_t x;
    uint64_t y;
    std::memcpy(&x, a.data() + i, 8);
    std::memcpy(&y, b.data() + i, 8);
    if (x != y) return false;
  }
  for (; i < a.size(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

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
  bool null = false;
  if (TextReadState::ValueOf(*this).is_null().get(null)) return false;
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
  const simdjson::error_code error = value.get_int64().get(signedValue);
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
  if (value.get_double().get(out)) return state_.WrongType("number", value);
  return true;
}

bool TextCursor::Read(std::string& out) {
  auto& value = TextReadState::ValueOf(*this);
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

bool TextCursor::ReadObject(const internal::ObjectSpec& spec, void* target) {
  auto& value = TextReadState::ValueOf(*this);
  internal::od::object object;
  if (value.get_object().get(object)) return state_.WrongType("object", value);
  if (depth_ >= kMaxDepth) return state_.TooDeep();
  const int inner = depth_ + 1;
  std::size_t hint = 0;
  for (auto result : object) {
    if (result.error()) return state_.Invalid();
    internal::od::field& field = result.value_unsafe();  // no copy of the field
    std::string_view key;
    if (!internal::FieldKey(field, state_.End(), key)) return state_.Invalid();
    // Keys usually come in the declared order: look from the one after the last match.
    std::size_t found = spec.count;
    for (std::size_t n = 0; n < spec.count; ++n) {
      std::size_t i = hint + n;
      if (i >= spec.count) i -= spec.count;
      const std::string_view declared = spec.fields[i].key;
      if (internal::SameKey(declared, key)) {
        found = i;
        break;
      }
    }
    internal::od::value& fieldValue = field.value();
    if (found == spec.count) {
      if (!internal::Skip(state_, fieldValue, inner)) return false;
      continue;
    }
    hint = found + 1;
    bool null = false;
    if (fieldValue.is_null().get(null)) return state_.Invalid();
    if (null) continue;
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
