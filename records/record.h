// Server records: plain data structs whose fields are declared once, as one list, and that list
// drives reading from JSON, writing to JSON and the one-line text form used in log lines. The
// mechanism is base/json's field lists; this header gives it the records' spelling.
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
// field that travels in JSON both ways but never appears in the text form (tokens). Requests
// (records derived from IServerRequest) also answer RecordToJson() and RecordToText(); other
// records answer an empty document and text there, and are written with ToOrderedJson / ToText.
//
// Reading rules, shared by every record (base/json/text_reader.h has them in full):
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
//   ParseResult FromJsonText(std::string_view, T& out)    out replaced only on success; reads
//                                                         the text directly, no document
//   Result<T>   ParseJsonText<T>(std::string_view)        the second step for JSON held in text
//   ParseResult FromJson(const nlohmann::json&, T& out)   for documents built in code
//   Result<T>   ParseRecord<T>(const nlohmann::json&)
//   std::string ToJsonText(const T&)      every field, defaults included, in declared order
//   nlohmann::ordered_json ToOrderedJson(const T&)        the same as a document
//   nlohmann::json ToJson(const T&)       a document for code that compares or edits it
//   std::string ToText(const T&)      "{ Id: "CR", Amount: 5 }"; a record with its own
//                                     `std::string ToString() const` is shown by it instead
//
// Not for: game-model types, preferences or config assets with their own formats.
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/json/field_list.h"
#include "base/json/json_error.h"
#include "base/json/json_writer.h"
#include "base/json/text_reader.h"
#include "base/json/value_reader.h"

namespace zq::Server {

// Where and why a record could not be read. `path` is the key path from the top ("a.b[2].c"),
// empty when the top-level value itself is wrong.
using RecordError = base::json::JsonError;
// Outcome of a read: success, or the RecordError that stopped it.
using ParseResult = base::json::JsonStatus;
// A value or the RecordError that prevented it.
template <class T>
using Result = base::json::JsonResult<T>;

class IServerRequest;

namespace internal {

template <class T>
concept IsRecord = base::json::HasFieldList<T>;

// A cloud-script function's argument (server_base.h).
template <class T>
inline constexpr bool IsRequest = std::is_base_of_v<IServerRequest, T>;

using base::json::ForEachField;
using base::json::FormatDouble;
using base::json::FormatFloat;
using base::json::WriteText;

}  // namespace internal

template <class T, class J>
requires nlohmann::detail::is_basic_json<J>::value ParseResult FromJson(const J& j, T& out) {
  static_assert(internal::IsRecord<T>, "FromJson reads records");
  return base::json::ReadJsonDocument(j, out);
}

template <class T, class J>
requires nlohmann::detail::is_basic_json<J>::value Result<T> ParseRecord(const J& j) {
  static_assert(internal::IsRecord<T>, "ParseRecord reads records");
  T value{};
  if (ParseResult parsed = base::json::ReadJsonDocument(j, value); !parsed) return parsed.Error();
  return value;
}

template <class T>
ParseResult FromJsonText(std::string_view text, T& out) {
  static_assert(internal::IsRecord<T>, "FromJsonText reads records");
  return base::json::ReadJsonText(text, out);
}

// The second step for a text field that holds JSON (RewardInfo.data, matchExtraData, ...).
template <class T>
Result<T> ParseJsonText(std::string_view text) {
  static_assert(internal::IsRecord<T>, "ParseJsonText reads records");
  return base::json::ParseJsonText<T>(text);
}

template <class T>
nlohmann::json ToJson(const T& value) {
  static_assert(internal::IsRecord<T>, "ToJson writes records");
  return base::json::ToJsonDocument<nlohmann::json>(value);
}

template <class T>
nlohmann::ordered_json ToOrderedJson(const T& value) {
  static_assert(internal::IsRecord<T>, "ToOrderedJson writes records");
  return base::json::ToJsonDocument<nlohmann::ordered_json>(value);
}

// Text set by the client itself may hold invalid UTF-8; it is replaced, never thrown on.
template <class T>
std::string ToJsonText(const T& value) {
  static_assert(internal::IsRecord<T>, "ToJsonText writes records");
  return base::json::ToJsonText(value);
}

template <class T>
std::string ToText(const T& value) {
  return base::json::ToText(value);
}

}  // namespace zq::Server

// Declares the record's own fields, in declared order. Place inside the struct, after the fields.
#define ZQ_RECORD(Type, ...) ZQ_RECORD_DERIVED(Type, void, __VA_ARGS__)

// As ZQ_RECORD, for a record that extends another record (whose fields come first).
#define ZQ_RECORD_DERIVED(Type, Base, ...)                                      \
  BASE_JSON_FIELDS_DERIVED(Type, Base, __VA_ARGS__)                             \
  /* Requests answer these for the caller that only sees IServerRequest. Only   \
     theirs are compiled: a writer here for every record would be compiled, for \
     every record, in every file including it (a discarded branch is not). */   \
  nlohmann::ordered_json RecordToJson() const {                                 \
    if constexpr (::zq::Server::internal::IsRequest<Type>) {                    \
      return ::zq::Server::ToOrderedJson(*this);                                \
    } else {                                                                    \
      return nlohmann::ordered_json();                                          \
    }                                                                           \
  }                                                                             \
  std::string RecordToText() const {                                            \
    if constexpr (::zq::Server::internal::IsRequest<Type>) {                    \
      return ::zq::Server::ToText(*this);                                       \
    } else {                                                                    \
      return std::string();                                                     \
    }                                                                           \
  }

// A field whose JSON key is its member name.
#define ZQ_FIELD(name) BASE_JSON_FIELD(name)

// A field read and written in JSON but left out of the text form (tokens and the like).
#define ZQ_SECRET_FIELD(name) BASE_JSON_SECRET_FIELD(name)
