// Reading a JSON document built in code (nlohmann::json or nlohmann::ordered_json) into field
// lists, with the same rules and error texts as reading text (text_reader.h):
//
//   base::json::JsonStatus status = base::json::ReadJsonDocument(document, reply);
//
// Reading text goes through text_reader.h, which builds no document; this is for values that
// already are documents.
#pragma once

#include <cmath>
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
  DocumentReader() { path_.reserve(16); }

  bool Read(const J& j, bool& out) {
    if (!j.is_boolean()) return WrongType("boolean", j);
    out = *j.template get_ptr<const typename J::boolean_t*>();
    return true;
  }
  bool Read(const J& j, int32_t& out) { return ReadInteger(j, out, "int32"); }
  bool Read(const J& j, uint32_t& out) { return ReadInteger(j, out, "uint32"); }
  bool Read(const J& j, int64_t& out) { return ReadInteger(j, out, "int64"); }
  bool Read(const J& j, uint64_t& out) { return ReadInteger(j, out, "uint64"); }
  bool Read(const J& j, float& out) {
    if (!j.is_number()) return WrongType("number", j);
    const double value = j.template get<double>();
    if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
      return Fail("value " + j.dump() + " out of range for float");
    }
    out = static_cast<float>(value);
    return true;
  }
  bool Read(const J& j, double& out) {
    if (!j.is_number()) return WrongType("number", j);
    out = j.template get<double>();
    return true;
  }
  bool Read(const J& j, std::string& out) {
    if (!j.is_string()) return WrongType("string", j);
    out = *j.template get_ptr<const typename J::string_t*>();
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
      path_.push_back(internal::PathStep{field.key});
      if (!Read(*it, out.*(field.member))) return false;
      path_.pop_back();
      return true;
    });
  }

  template <class T, class A>
  bool Read(const J& j, std::vector<T, A>& out) {
    if (!j.is_array()) return WrongType("array", j);
    out.clear();
    out.resize(j.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
      const J& element = j[i];
      if (element.is_null()) continue;
      path_.push_back(internal::PathStep{{}, i, true});
      if (!Read(element, out[i])) return false;
      path_.pop_back();
    }
    return true;
  }

  template <class V, class C, class A>
  bool Read(const J& j, std::map<std::string, V, C, A>& out) {
    if (!j.is_object()) return WrongType("object", j);
    out.clear();
    for (auto it = j.begin(); it != j.end(); ++it) {
      V& value = out[it.key()];
      if (it->is_null()) continue;
      path_.push_back(internal::PathStep{it.key()});
      if (!Read(*it, value)) return false;
      path_.pop_back();
    }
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

  // Only valid after a Read returned false.
  JsonError TakeError() { return std::move(error_); }

 private:
  template <class I>
  bool ReadInteger(const J& j, I& out, const char* name) {
    if (j.is_number_unsigned()) {
      const uint64_t u = *j.template get_ptr<const typename J::number_unsigned_t*>();
      if (u > static_cast<uint64_t>(std::numeric_limits<I>::max())) return OutOfRange(j, name);
      out = static_cast<I>(u);
      return true;
    }
    if (j.is_number_integer()) {
      const int64_t v = *j.template get_ptr<const typename J::number_integer_t*>();
      if constexpr (std::is_same_v<I, uint64_t>) {
        if (v < 0) return OutOfRange(j, name);
      } else {
        if (v < static_cast<int64_t>(std::numeric_limits<I>::min()) ||
            v > static_cast<int64_t>(std::numeric_limits<I>::max())) {
          return OutOfRange(j, name);
        }
      }
      out = static_cast<I>(v);
      return true;
    }
    return WrongType("integer", j);
  }
  bool OutOfRange(const J& j, const char* name) {
    return Fail("value " + j.dump() + " out of range for " + name);
  }
  bool WrongType(std::string_view expected, const J& got) {
    std::string message = "expected ";
    message += expected;
    message += ", got ";
    message += internal::DocumentTypeName(got);
    return Fail(std::move(message));
  }
  bool Fail(std::string message) {
    error_ = JsonError{internal::JoinPath(path_), std::move(message)};
    return false;
  }

  std::vector<internal::PathStep> path_;
  JsonError error_;
};

// Reads `document` into `out`, which is replaced only on success.
template <class J, class T>
JsonStatus ReadJsonDocument(const J& document, T& out) {
  T value{};
  DocumentReader<J> reader;
  if (!reader.Read(document, value)) return reader.TakeError();
  out = std::move(value);
  return {};
}

}  // namespace base::json
