// Reading a JSON document built in code (nlohmann::json or nlohmann::ordered_json) into field
// lists, with the same rules and error texts as reading text (text_reader.h):
//
//   base::json::JsonStatus status = base::json::ReadJsonDocument(document, reply);
//
// Reading text goes through text_reader.h, which builds no document; this is for values that
// already are documents. ReadMode::Lenient passes over values of the wrong type as there.
//
// DocumentReader is also the reader for values whose keys are only known at run time (fields
// that components register by name): Read takes one value of any type a field list takes;
// ReadNumbers takes a short run of numbers written as an array or as an object of named
// members (vectors, colours); InMember / InElement keep the key path while a caller walks a
// value itself, and Fail / Expected report the caller's own checks on that path:
//
//   base::json::DocumentReader<nlohmann::json> reader;
//   if (!reader.InMember("size", [&] { return reader.Read(j["size"], size); })) {
//     Log(reader.TakeError().ToString());  // "size: expected number, got string"
//   }
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/json/field_list.h"
#include "base/json/json_error.h"
#include "base/json/raw_json.h"
#include "base/json/text_reader.h"
#include "base/time.h"

namespace base::json {

namespace internal {

// One step of a key path: a key, or an index into an array.
struct PathStep {
  std::string_view key;
  std::size_t index = 0;
  bool isIndex = false;
};

std::string JoinPath(const std::vector<PathStep>& path);

template <class J>
std::string_view DocumentTypeName(const J& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::null:
      return "null";
    case nlohmann::json::value_t::object:
      return "object";
    case nlohmann::json::value_t::array:
      return "array";
    case nlohmann::json::value_t::string:
      return "string";
    case nlohmann::json::value_t::boolean:
      return "boolean";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
      return "integer";
    case nlohmann::json::value_t::number_float:
      return "number";
    case nlohmann::json::value_t::binary:
      return "binary";
    case nlohmann::json::value_t::discarded:
      return "discarded";
  }
  return "unknown";
}

}  // namespace internal

// Reads a document into typed values, keeping the key path for the error message.
template <class J>
class DocumentReader {
 public:
  explicit DocumentReader(ReadMode mode = ReadMode::Strict) : lenient_(mode == ReadMode::Lenient) {
    path_.reserve(16);
  }

  // Integers may also be written as whole numbers with a fraction part ("3.0", "1e2"), as
  // documents written by tools often have them. Off by default.
  void AcceptWholeFloatsAsIntegers(bool accept) { whole_floats_ = accept; }

  bool Read(const J& j, bool& out) {
    if (!j.is_boolean()) return WrongType("boolean", j);
    out = *j.template get_ptr<const typename J::boolean_t*>();
    return true;
  }
  template <class I>
  requires std::is_integral_v<I> &&(!std::is_same_v<I, bool>)bool Read(const J& j, I& out) {
    return ReadInteger(j, out);
  }
  bool Read(const J& j, float& out) {
    if (!j.is_number()) return WrongType("number", j);
    const double value = j.template get<double>();
    if (!std::isfinite(value)) return Fail("expected a finite number");
    if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
      return Fail("value " + j.dump() + " out of range for float");
    }
    out = static_cast<float>(value);
    return true;
  }
  bool Read(const J& j, double& out) {
    if (!j.is_number()) return WrongType("number", j);
    const double value = j.template get<double>();
    if (!std::isfinite(value)) return Fail("expected a finite number");
    out = value;
    return true;
  }
  bool Read(const J& j, std::string& out) {
    if (!j.is_string()) return WrongType("string", j);
    out = *j.template get_ptr<const typename J::string_t*>();
    return true;
  }

  bool Read(const J& j, TimePoint& out) {
    if (!j.is_string()) return WrongType("string", j);
    std::optional<TimePoint> time =
        ParseIso8601(*j.template get_ptr<const typename J::string_t*>());
    if (!time) return Fail("expected an ISO 8601 time, got " + j.dump().substr(0, 42));
    out = *time;
    return true;
  }
  bool Read(const J& j, RawJson& out) {
    out = RawJson(j.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace));
    return true;
  }
  template <class D>
  requires nlohmann::detail::is_basic_json<D>::value bool Read(const J& j, D& out) {
    out = D(j);
    return true;
  }

  template <class E>
  requires std::is_enum_v<E>
  bool Read(const J& j, E& out) {
    using U = std::underlying_type_t<E>;
    if constexpr (std::is_same_v<U, int32_t> || std::is_same_v<U, uint32_t> ||
                  std::is_same_v<U, int64_t> || std::is_same_v<U, uint64_t>) {
      U value{};
      if (!Read(j, value)) return false;
      if (std::string error = EnumMembershipError<E>(static_cast<int64_t>(value)); !error.empty()) {
        return Fail(std::move(error));
      }
      out = static_cast<E>(value);
      return true;
    } else {
      int64_t value = 0;
      if (!Read(j, value)) return false;
      if (value < static_cast<int64_t>(std::numeric_limits<U>::min()) ||
          value > static_cast<int64_t>(std::numeric_limits<U>::max())) {
        return Fail("value " + j.dump() + " out of range for the enumeration");
      }
      if (std::string error = EnumMembershipError<E>(value); !error.empty()) {
        return Fail(std::move(error));
      }
      out = static_cast<E>(value);
      return true;
    }
  }

  template <class T>
  requires HasFieldList<T>
  bool Read(const J& j, T& out) {
    if (!j.is_object()) return WrongType("object", j);
    return ForEachField<T>([&](const auto& field) {
      auto it = j.find(field.key);
      if (it == j.end() || it->is_null()) return true;
      const std::size_t depth = path_.size();
      path_.push_back(internal::PathStep{field.key});
      if (!Read(*it, out.*(field.member))) return Recover(depth);
      path_.pop_back();
      return true;
    });
  }

  template <class T, class A>
  bool Read(const J& j, std::vector<T, A>& out) {
    if (!j.is_array()) return WrongType("array", j);
    std::vector<T, A> values;
    values.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      const J& element = j[i];
      values.emplace_back();
      if (element.is_null()) continue;
      const std::size_t depth = path_.size();
      path_.push_back(internal::PathStep{{}, i, true});
      if (!Read(element, values.back())) {
        if (!Recover(depth)) return false;
        values.pop_back();
        continue;
      }
      path_.pop_back();
    }
    out = std::move(values);
    return true;
  }

  template <class V, class C, class A>
  bool Read(const J& j, std::map<std::string, V, C, A>& out) {
    if (!j.is_object()) return WrongType("object", j);
    std::map<std::string, V, C, A> values;
    for (auto it = j.begin(); it != j.end(); ++it) {
      V& value = values[it.key()];
      if (it->is_null()) continue;
      const std::size_t depth = path_.size();
      path_.push_back(internal::PathStep{it.key()});
      if (!Read(*it, value)) {
        if (!Recover(depth)) return false;
        values.erase(it.key());
        continue;
      }
      path_.pop_back();
    }
    out = std::move(values);
    return true;
  }

  template <class T>
  bool Read(const J& j, std::optional<T>& out) {
    if (j.is_null()) return true;
    T value{};
    if (!Read(j, value)) return false;
    out = std::move(value);
    return true;
  }

  // `required` to out.size() numbers, as an array ([1, 2]) or, where `keys` names them, as an
  // object of some of those members ({"x": 1}); out[i] is the number at index i or named
  // keys[i], and members an object leaves out keep their values. Other keys are refused.
  bool ReadNumbers(const J& j, std::span<float> out, std::size_t required,
                   std::span<const std::string_view> keys = {}) {
    if (j.is_array()) {
      if (j.size() < required || j.size() > out.size()) {
        std::string count = std::to_string(required);
        if (out.size() != required) count += " to " + std::to_string(out.size());
        return Fail("expected " + count + " numbers, got " + std::to_string(j.size()));
      }
      for (std::size_t i = 0; i < j.size(); ++i) {
        if (!InElement(i, [&] { return Read(j[i], out[i]); })) return false;
      }
      return true;
    }
    if (j.is_object() && !keys.empty()) {
      for (auto it = j.begin(); it != j.end(); ++it) {
        std::size_t k = 0;
        while (k < keys.size() && k < out.size() && it.key() != keys[k]) ++k;
        if (k == keys.size() || k == out.size()) return Fail("unknown member '" + it.key() + "'");
        if (!InMember(it.key(), [&] { return Read(it.value(), out[k]); })) return false;
      }
      return true;
    }
    return WrongType(keys.empty() ? "an array of numbers" : "an array or an object of numbers", j);
  }

  // Runs read() with `key` (which must outlive the call) added to the key path.
  template <class F>
  bool InMember(std::string_view key, F&& read) {
    path_.push_back(internal::PathStep{key});
    if (!read()) return false;
    path_.pop_back();
    return true;
  }
  // Runs read() with `[index]` added to the key path.
  template <class F>
  bool InElement(std::size_t index, F&& read) {
    path_.push_back(internal::PathStep{{}, index, true});
    if (!read()) return false;
    path_.pop_back();
    return true;
  }

  // Stops the read with `message` at the current key path; returns false.
  bool Fail(std::string message) {
    error_ = JsonError{internal::JoinPath(path_), std::move(message)};
    return false;
  }
  // Stops the read with "expected <what>, got <type of got>"; returns false.
  bool Expected(std::string_view what, const J& got) { return WrongType(what, got); }

  // Only valid after a Read returned false.
  JsonError TakeError() { return std::move(error_); }

 private:
  template <class I>
  bool ReadInteger(const J& j, I& out) {
    if (j.is_number_unsigned()) {
      const uint64_t u = *j.template get_ptr<const typename J::number_unsigned_t*>();
      if (u > static_cast<uint64_t>(std::numeric_limits<I>::max())) return OutOfRange<I>(j);
      out = static_cast<I>(u);
      return true;
    }
    if (j.is_number_integer()) {
      const int64_t v = *j.template get_ptr<const typename J::number_integer_t*>();
      if constexpr (std::is_unsigned_v<I> && sizeof(I) >= sizeof(int64_t)) {
        if (v < 0) return OutOfRange<I>(j);
      } else {
        if (v < static_cast<int64_t>(std::numeric_limits<I>::min()) ||
            v > static_cast<int64_t>(std::numeric_limits<I>::max())) {
          return OutOfRange<I>(j);
        }
      }
      out = static_cast<I>(v);
      return true;
    }
    if (whole_floats_ && j.is_number_float()) {
      const double d = *j.template get_ptr<const typename J::number_float_t*>();
      // Bounds in double first: 2^63 itself does not fit an int64.
      if (std::isfinite(d) && d == std::floor(d) && d >= -9223372036854775808.0 &&
          d < 18446744073709551616.0) {
        if (d < static_cast<double>(std::numeric_limits<I>::min()) ||
            d >= 2.0 * (static_cast<double>(std::numeric_limits<I>::max() / 2 + 1))) {
          return OutOfRange<I>(j);
        }
        out = static_cast<I>(d);
        return true;
      }
    }
    return WrongType("integer", j);
  }
  template <class I>
  static constexpr const char* IntegerName() {
    if constexpr (std::is_signed_v<I>) {
      return sizeof(I) == 1   ? "int8"
             : sizeof(I) == 2 ? "int16"
             : sizeof(I) == 4 ? "int32"
                              : "int64";
    } else {
      return sizeof(I) == 1   ? "uint8"
             : sizeof(I) == 2 ? "uint16"
             : sizeof(I) == 4 ? "uint32"
                              : "uint64";
    }
  }
  template <class I>
  bool OutOfRange(const J& j) {
    return Fail("value " + j.dump() + " out of range for " + IntegerName<I>());
  }
  bool WrongType(std::string_view expected, const J& got) {
    std::string message = "expected ";
    message += expected;
    message += ", got ";
    message += internal::DocumentTypeName(got);
    return Fail(std::move(message));
  }
  // In the lenient mode the failed value is passed over (true); the path returns to `depth`.
  bool Recover(std::size_t depth) {
    if (!lenient_) return false;
    path_.resize(depth);
    error_ = {};
    return true;
  }

  bool lenient_;
  bool whole_floats_ = false;
  std::vector<internal::PathStep> path_;
  JsonError error_;
};

// Reads `document` into `out`, which is replaced only on success.
template <class J, class T>
JsonStatus ReadJsonDocument(const J& document, T& out, ReadMode mode = ReadMode::Strict) {
  T value{};
  DocumentReader<J> reader(mode);
  if (!reader.Read(document, value)) return reader.TakeError();
  out = std::move(value);
  return {};
}

}  // namespace base::json
