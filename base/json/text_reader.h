// Reading JSON text straight into field lists, without building a document: the text is
// walked once and each value lands in its typed field.
//
//   Reply reply;
//   base::json::JsonStatus status = base::json::ReadJsonText(text, reply);  // reply kept on error
//   base::json::JsonResult<Reward> reward = base::json::ParseJsonText<Reward>(rewardText);
//
// Rules:
//   - a key absent from the object, or present with null, leaves the field at its default; a null
//     array element or map value reads as the element's default;
//   - keys the list does not declare are skipped; a key repeated in the text, last one wins;
//   - integers must be JSON integers within the field's range (5000000000 for an int32 field is
//     an error, never a wrap); float and double take any JSON number within their range;
//   - enumerations travel as their integer values; a value the enumeration does not name is kept;
//   - times (base::TimePoint) are ISO 8601 strings; a RawJson takes the value's text as it
//     stands; an nlohmann document member takes the value as a document;
//   - text is a JSON string, bool a JSON boolean, vectors JSON arrays, field lists and maps with
//     text keys JSON objects;
//   - text that is not JSON (invalid UTF-8, truncated, trailing content) is "invalid JSON text";
//     arrays and objects nested deeper than kMaxDepth anywhere in the text are refused.
// The first value of the wrong type ends the read with an error naming its key path.
//
// ReadMode::Lenient is for answers of a service that may send a field in another form than
// documented: a value of the wrong type or out of range is passed over (its field keeps its
// value; an array element or map entry is left out), and the read goes on. Text that is not JSON
// or nests too deeply still fails, and so does a top-level value of the wrong kind.
//
// Other member types read through an overload `bool ReadJsonValue(TextCursor&, T&)` found by
// argument-dependent lookup.
//
// Not for: documents of unknown shape (nlohmann::json), text that is not UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/json/field_list.h"
#include "base/json/json_error.h"
#include "base/json/raw_json.h"
#include "base/time.h"

namespace base::json {

// Deepest nesting of arrays and objects a text may have.
inline constexpr int kMaxDepth = 256;

enum class ReadMode { Strict, Lenient };

class TextCursor;

namespace internal {

// Reads one value into the field list's object at `target`.
using FieldReadFn = bool (*)(TextCursor& cursor, void* target);

struct FieldSpec {
  std::string_view key;
  FieldReadFn read;
};

struct ObjectSpec {
  const FieldSpec* fields;
  std::size_t count;
};

// Appends one element to the vector at `target` and reads it (a null element stays default).
using ElementReadFn = bool (*)(TextCursor& cursor, void* target);
// Adds the entry `key` to the map at `target` and reads its value.
using EntryReadFn = bool (*)(TextCursor& cursor, void* target, std::string_view key);

class TextReadState;

}  // namespace internal

// One value of the text being read. Each Read call consumes the value; on failure the read is
// over and the error is recorded for the caller of ReadJsonText.
class TextCursor {
 public:
  TextCursor(const TextCursor&) = delete;
  TextCursor& operator=(const TextCursor&) = delete;

  bool IsNull();
  bool Read(bool& out);
  bool Read(int32_t& out);
  bool Read(uint32_t& out);
  bool Read(int64_t& out);
  bool Read(uint64_t& out);
  bool Read(float& out);
  bool Read(double& out);
  bool Read(std::string& out);
  // An ISO 8601 time string.
  bool Read(TimePoint& out);
  // The value's JSON text as it stands in the input, without surrounding whitespace.
  bool ReadRaw(std::string_view& out);

  bool ReadObject(const internal::ObjectSpec& spec, void* target);
  bool ReadArray(void* target, internal::ElementReadFn element);
  bool ReadMap(void* target, internal::EntryReadFn entry);

  // Ends the read with `message` at this value's path (for codecs of other types).
  bool Fail(std::string message);
  // Ends the read: the text is not JSON (never passed over in the lenient mode).
  bool FailInvalid();

 private:
  friend class internal::TextReadState;
  TextCursor(internal::TextReadState& state, void* value, int depth)
      : state_(state), value_(value), depth_(depth) {}

  internal::TextReadState& state_;
  void* value_;  // the parser's value, owned by the caller
  int depth_;
};

template <class E>
requires std::is_enum_v<E>
bool ReadJsonValue(TextCursor& cursor, E& out) {
  using U = std::underlying_type_t<E>;
  if constexpr (std::is_same_v<U, int32_t> || std::is_same_v<U, uint32_t> ||
                std::is_same_v<U, int64_t> || std::is_same_v<U, uint64_t>) {
    U value{};
    if (!cursor.Read(value)) return false;
    if (std::string error = EnumMembershipError<E>(static_cast<int64_t>(value)); !error.empty()) {
      return cursor.Fail(std::move(error));
    }
    out = static_cast<E>(value);
    return true;
  } else {
    int64_t value = 0;
    if (!cursor.Read(value)) return false;
    if (value < static_cast<int64_t>(std::numeric_limits<U>::min()) ||
        value > static_cast<int64_t>(std::numeric_limits<U>::max())) {
      return cursor.Fail("value " + std::to_string(value) + " out of range for the enumeration");
    }
    if (std::string error = EnumMembershipError<E>(value); !error.empty()) {
      return cursor.Fail(std::move(error));
    }
    out = static_cast<E>(value);
    return true;
  }
}

inline bool ReadJsonValue(TextCursor& cursor, bool& out) {
  return cursor.Read(out);
}
inline bool ReadJsonValue(TextCursor& cursor, int32_t& out) {
  return cursor.Read(out);
}
inline bool ReadJsonValue(TextCursor& cursor, uint32_t& out) {
  return cursor.Read(out);
}
inline bool ReadJsonValue(TextCursor& cursor, int64_t& out) {
  return cursor.Read(out);
}
inline bool ReadJsonValue(TextCursor& cursor, uint64_t& out) {
  return cursor.Read(out);
}
inline bool ReadJsonValue(TextCursor& cursor, float& out) {
  return cursor.Read(out);
}
inline bool ReadJsonValue(TextCursor& cursor, double& out) {
  return cursor.Read(out);
}
inline bool ReadJsonValue(TextCursor& cursor, std::string& out) {
  return cursor.Read(out);
}
inline bool ReadJsonValue(TextCursor& cursor, TimePoint& out) {
  return cursor.Read(out);
}
inline bool ReadJsonValue(TextCursor& cursor, RawJson& out) {
  std::string_view raw;
  if (!cursor.ReadRaw(raw)) return false;
  out = RawJson(std::string(raw));
  return true;
}
template <class D>
requires nlohmann::detail::is_basic_json<D>::value bool ReadJsonValue(TextCursor& cursor, D& out) {
  std::string_view raw;
  if (!cursor.ReadRaw(raw)) return false;
  D value = D::parse(raw.begin(), raw.end(), nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded()) return cursor.FailInvalid();
  out = std::move(value);
  return true;
}

template <class T>
requires HasFieldList<T>
bool ReadJsonValue(TextCursor& cursor, T& out);

template <class T, class A>
bool ReadJsonValue(TextCursor& cursor, std::vector<T, A>& out);

template <class V, class C, class A>
bool ReadJsonValue(TextCursor& cursor, std::map<std::string, V, C, A>& out);

template <class T>
bool ReadJsonValue(TextCursor& cursor, std::optional<T>& out);

namespace internal {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
inline constexpr bool IsVectorV = IsVector<T>::value;

template <class T>
bool ReadElement(TextCursor& cursor, T& out) {
  if (cursor.IsNull()) return true;
  return ReadJsonValue(cursor, out);
}

template <class Vector>
bool AppendElement(TextCursor& cursor, void* target);

// The size a vector field of one field list reached at its last read on this thread. A text of
// one kind read again (a reply fetched anew, the same list refreshed) has nearly the same sizes,
// so the next read of the field allocates its elements once instead of growing one at a time.
template <class T, std::size_t I>
inline thread_local std::size_t vectorFieldSize = 0;

// Reads a vector field with room for `expected` elements made first. A read that used less than
// half of that room gives the rest back, so a field that shrinks keeps no more spare room than
// growth would have left. A value of another kind leaves `out` as it was.
template <class V, class A>
bool ReadVectorField(TextCursor& cursor, std::vector<V, A>& out, std::size_t& expected) {
  std::vector<V, A> values;
  values.reserve(expected);
  if (!cursor.ReadArray(&values, &AppendElement<std::vector<V, A>>)) return false;
  if (values.capacity() > 2 * values.size()) values.shrink_to_fit();
  expected = values.size();
  out = std::move(values);
  return true;
}

template <class T, std::size_t I>
bool ReadFieldAt(TextCursor& cursor, void* target) {
  constexpr auto field = std::get<I>(FieldsOf<T>::fields);
  auto& member = static_cast<T*>(target)->*(field.member);
  if constexpr (IsVectorV<std::remove_cvref_t<decltype(member)>>) {
    return ReadVectorField(cursor, member, vectorFieldSize<T, I>);
  } else {
    return ReadJsonValue(cursor, member);
  }
}

template <class T>
struct ObjectSpecOf {
  template <std::size_t... I>
  static constexpr std::array<FieldSpec, sizeof...(I)> Make(std::index_sequence<I...>) {
    return {FieldSpec{std::get<I>(FieldsOf<T>::fields).key, &ReadFieldAt<T, I>}...};
  }
  static constexpr std::array<FieldSpec, FieldsOf<T>::count> fields =
      Make(std::make_index_sequence<FieldsOf<T>::count>());
  static constexpr ObjectSpec spec{fields.data(), fields.size()};
};

template <class Vector>
bool AppendElement(TextCursor& cursor, void* target) {
  Vector& vector = *static_cast<Vector*>(target);
  vector.emplace_back();
  if (ReadElement(cursor, vector.back())) return true;
  vector.pop_back();  // a lenient read goes on without it
  return false;
}

template <class Map>
bool AddEntry(TextCursor& cursor, void* target, std::string_view key) {
  Map& map = *static_cast<Map*>(target);
  auto [it, added] = map.try_emplace(std::string(key));
  it->second = {};  // a repeated key reads afresh
  if (ReadElement(cursor, it->second)) return true;
  map.erase(it);  // a lenient read goes on without it
  return false;
}

// Reads the whole text as one value through `read`; the text must hold nothing else.
// `expected` names what the top level must be ("object"), for the error when it is a scalar.
JsonStatus ReadText(std::string_view text, std::string_view expected, void* target,
                    bool (*read)(TextCursor&, void*), ReadMode mode);

template <class T>
constexpr std::string_view ExpectedTop() {
  if constexpr (IsVectorV<T>) {
    return "array";
  } else {
    return "object";
  }
}

template <class T>
bool ReadTop(TextCursor& cursor, void* target) {
  return ReadJsonValue(cursor, *static_cast<T*>(target));
}

}  // namespace internal

template <class T>
requires HasFieldList<T>
bool ReadJsonValue(TextCursor& cursor, T& out) {
  return cursor.ReadObject(internal::ObjectSpecOf<T>::spec, &out);
}

// A value of another kind leaves `out` as it was.
template <class T, class A>
bool ReadJsonValue(TextCursor& cursor, std::vector<T, A>& out) {
  std::vector<T, A> values;
  if (!cursor.ReadArray(&values, &internal::AppendElement<std::vector<T, A>>)) return false;
  out = std::move(values);
  return true;
}

template <class V, class C, class A>
bool ReadJsonValue(TextCursor& cursor, std::map<std::string, V, C, A>& out) {
  std::map<std::string, V, C, A> values;
  if (!cursor.ReadMap(&values, &internal::AddEntry<std::map<std::string, V, C, A>>)) {
    return false;
  }
  out = std::move(values);
  return true;
}

template <class T>
bool ReadJsonValue(TextCursor& cursor, std::optional<T>& out) {
  if (cursor.IsNull()) return true;
  T value{};
  if (!ReadJsonValue(cursor, value)) return false;
  out = std::move(value);
  return true;
}

// Reads `text` into `out`, which is replaced only on success.
template <class T>
JsonStatus ReadJsonText(std::string_view text, T& out, ReadMode mode = ReadMode::Strict) {
  T value{};
  JsonStatus status =
      internal::ReadText(text, internal::ExpectedTop<T>(), &value, &internal::ReadTop<T>, mode);
  if (status) out = std::move(value);
  return status;
}

// As ReadJsonText, but the read starts from `inout`'s own values: keys absent from the text
// keep them. `inout` is changed only on success.
template <class T>
JsonStatus ReadJsonTextOver(std::string_view text, T& inout, ReadMode mode = ReadMode::Strict) {
  T value = inout;
  JsonStatus status =
      internal::ReadText(text, internal::ExpectedTop<T>(), &value, &internal::ReadTop<T>, mode);
  if (status) inout = std::move(value);
  return status;
}

// The value `text` holds, or why it does not.
template <class T>
JsonResult<T> ParseJsonText(std::string_view text, ReadMode mode = ReadMode::Strict) {
  T value{};
  JsonStatus status =
      internal::ReadText(text, internal::ExpectedTop<T>(), &value, &internal::ReadTop<T>, mode);
  if (!status) return status.Error();
  return value;
}

}  // namespace base::json
