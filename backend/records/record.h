// Server records: plain data structs whose fields are declared once, as one list, and that list
// drives reading from JSON, writing to JSON and the one-line text form used in log lines.
//
// Declaring a record:
//
//   struct Currency {
//     std::string Id;
//     int32_t Amount = 0;
//     ZQ_RECORD(Currency, ZQ_FIELD(Id), ZQ_FIELD(Amount))
//   };
//
//   struct StopGachaRequest : ServerRequest {
//     std::string gachaId;
//     ZQ_RECORD_DERIVED(StopGachaRequest, ServerRequest, ZQ_FIELD(gachaId))
//   };
//
// The JSON key of a field is its member name, letter for letter (the macro stringifies it, so a
// key can never drift from its member). A derived record lists only its own fields; the base's
// fields come first. A record with no fields of its own still declares itself:
// `ZQ_RECORD_DERIVED(SetPlayerLineUpErrorResponse, ServerResponse)`. ZQ_SECRET_FIELD declares a
// field that travels in JSON both ways but never appears in the text form (tokens).
//
// Reading rules, shared by every record:
//   - a key absent from the object, or present with JSON null, leaves the field at its default;
//     a null array element or map value reads as the element's default;
//   - keys the record does not declare are ignored;
//   - enumerations travel as their integer values; a value the enumeration does not name is kept
//     as it is (the server may know members this client does not);
//   - integers must be JSON integers within the field's range (a 5000000000 for an int32 field
//     is an error, never a wrap); a float field takes any JSON number within float range;
//   - text is a JSON string, bool a JSON boolean, arrays JSON arrays, nested records JSON objects;
//   - there is no polymorphism: a field whose content depends on another field is text holding
//     JSON, read in a second step by its user with ParseJsonText<T>().
// A value of the wrong type ends the read with a RecordError naming the key path
// ("rewards[2].Amount: expected integer, got string"). Nothing here throws.
//
// Calls:
//   ParseResult FromJson(const nlohmann::json&, T& out)   out replaced only on success
//   ParseResult FromJsonText(std::string_view, T& out)    parses the text first
//   Result<T>   ParseRecord<T>(const nlohmann::json&)
//   Result<T>   ParseJsonText<T>(std::string_view)        the second step for JSON held in text
//   nlohmann::json ToJson(const T&)                       every field, defaults included
//   std::string ToJsonText(const T&)
//   std::string ToText(const T&)      "{ Id: "CR", Amount: 5 }"; a record with its own
//                                     `std::string ToString() const` is shown by it instead
//
// Not for: game-model types, preferences or config assets with their own formats.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace zq::Server {

// Where and why a record could not be read. `path` is the key path from the top ("a.b[2].c"),
// empty when the top-level value itself is wrong.
struct RecordError {
  std::string path;
  std::string message;

  // "path: message", or the message alone at the top level.
  std::string ToString() const;
};

// Outcome of a read: success, or the RecordError that stopped it.
class [[nodiscard]] ParseResult {
 public:
  ParseResult() = default;
  ParseResult(RecordError error) : error_(std::move(error)) {}

  bool Ok() const { return !error_.has_value(); }
  explicit operator bool() const { return Ok(); }
  // Only valid when !Ok().
  const RecordError& Error() const { return *error_; }
  // The error's text, empty on success.
  std::string ToString() const { return error_ ? error_->ToString() : std::string(); }

 private:
  std::optional<RecordError> error_;
};

// A value or the RecordError that prevented it.
template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)) {}
  Result(RecordError error) : error_(std::move(error)) {}

  bool Ok() const { return value_.has_value(); }
  explicit operator bool() const { return Ok(); }
  // Only valid when Ok().
  T& Value() & { return *value_; }
  const T& Value() const& { return *value_; }
  T&& Value() && { return std::move(*value_); }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }
  T& operator*() { return *value_; }
  const T& operator*() const { return *value_; }
  // Only valid when !Ok().
  const RecordError& Error() const { return *error_; }

 private:
  std::optional<T> value_;
  std::optional<RecordError> error_;
};

class IServerRequest;

namespace internal {

template <class Owner, class Member>
struct FieldInfo {
  std::string_view key;
  Member Owner::*member;
  bool secret;
};

template <class Owner, class Member>
constexpr FieldInfo<Owner, Member> MakeField(std::string_view key, Member Owner::*member,
                                             bool secret = false) {
  return {key, member, secret};
}

template <class T>
concept IsRecord = requires {
  typename T::RecordSelf;
}
&&std::is_same_v<typename T::RecordSelf, T>;

template <class T>
concept HasOwnText = requires(const T& t) {
  { t.ToString() } -> std::convertible_to<std::string>;
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsTextMap : std::false_type {};
template <class V, class C, class A>
struct IsTextMap<std::map<std::string, V, C, A>> : std::true_type {};

template <class T>
constexpr std::size_t FieldCount() {
  constexpr std::size_t own = std::tuple_size_v<decltype(T::RecordFields())>;
  if constexpr (std::is_void_v<typename T::RecordBase>) {
    return own;
  } else {
    return FieldCount<typename T::RecordBase>() + own;
  }
}

template <class T>
constexpr void CollectKeys(std::string_view* out, std::size_t& n) {
  if constexpr (!std::is_void_v<typename T::RecordBase>)
    CollectKeys<typename T::RecordBase>(out, n);
  std::apply([&](const auto&... field) { ((out[n++] = field.key), ...); }, T::RecordFields());
}

template <class T>
constexpr bool KeysAreUnique() {
  constexpr std::size_t count = FieldCount<T>();
  if constexpr (count < 2) {
    return true;
  } else {
    std::array<std::string_view, count> keys{};
    std::size_t n = 0;
    CollectKeys<T>(keys.data(), n);
    for (std::size_t i = 0; i < count; ++i) {
      for (std::size_t k = i + 1; k < count; ++k) {
        if (keys[i] == keys[k]) return false;
      }
    }
    return true;
  }
}

// Calls f(field) for every field of T, base fields first, while f returns true.
template <class T, class F>
constexpr bool ForEachField(F&& f) {
  static_assert(IsRecord<T>, "a record declares its own field list with ZQ_RECORD");
  static_assert(KeysAreUnique<T>(), "a record's JSON keys must be unique, base fields included");
  if constexpr (!std::is_void_v<typename T::RecordBase>) {
    static_assert(std::is_base_of_v<typename T::RecordBase, T>, "ZQ_RECORD_DERIVED names a base");
    if (!ForEachField<typename T::RecordBase>(f)) return false;
  }
  return std::apply([&](const auto&... field) { return (f(field) && ...); }, T::RecordFields());
}

// One step of a key path: a key, or an index into an array.
struct PathStep {
  std::string_view key;
  std::size_t index = 0;
  bool isIndex = false;
};

std::string_view JsonTypeName(const nlohmann::json& j);

// Reads JSON into typed values, keeping the key path for the error message.
class Reader {
 public:
  Reader() { path_.reserve(16); }

  bool Read(const nlohmann::json& j, bool& out);
  bool Read(const nlohmann::json& j, int32_t& out);
  bool Read(const nlohmann::json& j, uint32_t& out);
  bool Read(const nlohmann::json& j, int64_t& out);
  bool Read(const nlohmann::json& j, float& out);
  bool Read(const nlohmann::json& j, double& out);
  bool Read(const nlohmann::json& j, std::string& out);

  template <class E>
  requires std::is_enum_v<E>
  bool Read(const nlohmann::json& j, E& out) {
    static_assert(sizeof(E) == sizeof(int32_t), "server enumerations are 32-bit");
    int32_t value = 0;
    if (!Read(j, value)) return false;
    out = static_cast<E>(value);
    return true;
  }

  template <class T>
  requires IsRecord<T>
  bool Read(const nlohmann::json& j, T& out) {
    if (!j.is_object()) return WrongType("object", j);
    return ForEachField<T>([&](const auto& field) {
      auto it = j.find(field.key);
      if (it == j.end() || it->is_null()) return true;
      path_.push_back(PathStep{field.key});
      if (!Read(*it, out.*(field.member))) return false;
      path_.pop_back();
      return true;
    });
  }

  template <class T, class A>
  bool Read(const nlohmann::json& j, std::vector<T, A>& out) {
    if (!j.is_array()) return WrongType("array", j);
    out.clear();
    out.resize(j.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
      const nlohmann::json& element = j[i];
      if (element.is_null()) continue;
      path_.push_back(PathStep{{}, i, true});
      if (!Read(element, out[i])) return false;
      path_.pop_back();
    }
    return true;
  }

  template <class V, class C, class A>
  bool Read(const nlohmann::json& j, std::map<std::string, V, C, A>& out) {
    if (!j.is_object()) return WrongType("object", j);
    out.clear();
    for (auto it = j.begin(); it != j.end(); ++it) {
      V& value = out[it.key()];
      if (it->is_null()) continue;
      path_.push_back(PathStep{it.key()});
      if (!Read(*it, value)) return false;
      path_.pop_back();
    }
    return true;
  }

  // Only valid after a Read returned false.
  RecordError TakeError() { return std::move(error_); }

 private:
  bool WrongType(std::string_view expected, const nlohmann::json& got);
  bool Fail(std::string message);

  std::vector<PathStep> path_;
  RecordError error_;
};

std::string FormatFloat(float value);
std::string FormatDouble(double value);
// The float as the JSON number that prints as its shortest round-trip decimal.
double FloatForJson(float value);
void AppendQuoted(std::string& out, std::string_view text);

inline nlohmann::json WriteJson(bool v) {
  return v;
}
inline nlohmann::json WriteJson(int32_t v) {
  return v;
}
inline nlohmann::json WriteJson(uint32_t v) {
  return v;
}
inline nlohmann::json WriteJson(int64_t v) {
  return v;
}
inline nlohmann::json WriteJson(float v) {
  return FloatForJson(v);
}
inline nlohmann::json WriteJson(double v) {
  return v;
}
inline nlohmann::json WriteJson(const std::string& v) {
  return v;
}

template <class E>
requires std::is_enum_v<E> nlohmann::json WriteJson(E v) {
  return static_cast<std::underlying_type_t<E>>(v);
}

template <class T>
requires IsRecord<T> nlohmann::json WriteJson(const T& value);

template <class T, class A>
nlohmann::json WriteJson(const std::vector<T, A>& values) {
  nlohmann::json array = nlohmann::json::array();
  for (const T& v : values) array.push_back(WriteJson(v));
  return array;
}

template <class V, class C, class A>
nlohmann::json WriteJson(const std::map<std::string, V, C, A>& values) {
  nlohmann::json object = nlohmann::json::object();
  for (const auto& [key, v] : values) object[key] = WriteJson(v);
  return object;
}

template <class T>
requires IsRecord<T> nlohmann::json WriteJson(const T& value) {
  nlohmann::json object = nlohmann::json::object();
  ForEachField<T>([&](const auto& field) {
    object[std::string(field.key)] = WriteJson(value.*(field.member));
    return true;
  });
  return object;
}

inline void WriteText(std::string& out, bool v) {
  out += v ? "true" : "false";
}
inline void WriteText(std::string& out, int32_t v) {
  out += std::to_string(v);
}
inline void WriteText(std::string& out, uint32_t v) {
  out += std::to_string(v);
}
inline void WriteText(std::string& out, int64_t v) {
  out += std::to_string(v);
}
inline void WriteText(std::string& out, float v) {
  out += FormatFloat(v);
}
inline void WriteText(std::string& out, double v) {
  out += FormatDouble(v);
}
inline void WriteText(std::string& out, const std::string& v) {
  AppendQuoted(out, v);
}

template <class E>
requires std::is_enum_v<E>
void WriteText(std::string& out, E v) {
  out += std::to_string(static_cast<std::underlying_type_t<E>>(v));
}

template <class T>
requires IsRecord<T>
void WriteText(std::string& out, const T& value);

template <class T, class A>
void WriteText(std::string& out, const std::vector<T, A>& values) {
  out += '[';
  bool first = true;
  for (const T& v : values) {
    if (!first) out += ", ";
    first = false;
    WriteText(out, v);
  }
  out += ']';
}

template <class V, class C, class A>
void WriteText(std::string& out, const std::map<std::string, V, C, A>& values) {
  out += '{';
  for (const auto& [key, v] : values) {
    out += ' ';
    AppendQuoted(out, key);
    out += ": ";
    WriteText(out, v);
    out += ',';
  }
  if (!values.empty()) out.back() = ' ';
  out += '}';
}

template <class T>
requires IsRecord<T>
void WriteText(std::string& out, const T& value) {
  if constexpr (HasOwnText<T>) {
    out += value.ToString();
  } else {
    out += '{';
    bool any = false;
    ForEachField<T>([&](const auto& field) {
      if (field.secret) return true;
      out += any ? ", " : " ";
      any = true;
      out += field.key;
      out += ": ";
      WriteText(out, value.*(field.member));
      return true;
    });
    out += " }";
  }
}

ParseResult ParseJsonDocument(std::string_view text, nlohmann::json& out);

}  // namespace internal

template <class T>
ParseResult FromJson(const nlohmann::json& j, T& out) {
  static_assert(internal::IsRecord<T>, "FromJson reads records");
  T value{};
  internal::Reader reader;
  if (!reader.Read(j, value)) return reader.TakeError();
  out = std::move(value);
  return {};
}

template <class T>
Result<T> ParseRecord(const nlohmann::json& j) {
  static_assert(internal::IsRecord<T>, "ParseRecord reads records");
  T value{};
  internal::Reader reader;
  if (!reader.Read(j, value)) return reader.TakeError();
  return value;
}

template <class T>
ParseResult FromJsonText(std::string_view text, T& out) {
  nlohmann::json document;
  if (ParseResult parsed = internal::ParseJsonDocument(text, document); !parsed) return parsed;
  return FromJson(document, out);
}

// The second step for a text field that holds JSON (RewardInfo.data, matchExtraData, ...).
template <class T>
Result<T> ParseJsonText(std::string_view text) {
  nlohmann::json document;
  if (ParseResult parsed = internal::ParseJsonDocument(text, document); !parsed) {
    return parsed.Error();
  }
  return ParseRecord<T>(document);
}

template <class T>
nlohmann::json ToJson(const T& value) {
  static_assert(internal::IsRecord<T>, "ToJson writes records");
  return internal::WriteJson(value);
}

template <class T>
std::string ToJsonText(const T& value) {
  // Text set by the client itself may hold invalid UTF-8; it is replaced, never thrown on.
  return ToJson(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

template <class T>
std::string ToText(const T& value) {
  std::string out;
  internal::WriteText(out, value);
  return out;
}

}  // namespace zq::Server

// Declares the record's own fields, in declared order. Place inside the struct, after the fields.
#define ZQ_RECORD(Type, ...) ZQ_RECORD_DERIVED(Type, void, __VA_ARGS__)

// As ZQ_RECORD, for a record that extends another record (whose fields come first).
#define ZQ_RECORD_DERIVED(Type, Base, ...)                                         \
  using RecordSelf = Type;                                                         \
  using RecordBase = Base;                                                         \
  static constexpr auto RecordFields() {                                           \
    return std::make_tuple(__VA_ARGS__);                                           \
  }                                                                                \
  /* Request records answer these for the caller that only sees IServerRequest. */ \
  nlohmann::json RecordToJson() const {                                            \
    return ::zq::Server::ToJson(*this);                                            \
  }                                                                                \
  std::string RecordToText() const {                                               \
    return ::zq::Server::ToText(*this);                                            \
  }

// A field whose JSON key is its member name.
#define ZQ_FIELD(name) ::zq::Server::internal::MakeField(#name, &RecordSelf::name)

// A field read and written in JSON but left out of the text form (tokens and the like).
#define ZQ_SECRET_FIELD(name) ::zq::Server::internal::MakeField(#name, &RecordSelf::name, true)
