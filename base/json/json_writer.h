// Writing field lists: as JSON text (keys in declared order, every field, defaults included),
// as an nlohmann document for code that goes on editing it, and as the one-line text form for
// log lines, which leaves secret fields out.
//
//   std::string body = base::json::ToJsonText(request);     // {"ApplicationVersion":"1.4",...}
//   nlohmann::ordered_json doc = base::json::ToJsonDocument<nlohmann::ordered_json>(request);
//   std::string line = base::json::ToText(request);         // { ApplicationVersion: "1.4", ... }
//
// Text that is not valid UTF-8 is written with U+FFFD in place of the bad bytes, never refused.
// Floats are written as their shortest round-trip decimal (0.1f as 0.1); JSON has no infinities
// or NaN, which are written as 0.0. A type with its own `std::string ToString() const` shows by
// it in the text form.
//
// Other member types write through overloads `void WriteJsonText(std::string&, const T&)`,
// `void WriteJsonValue(J&, const T&)` and `void WriteText(std::string&, const T&)`.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/json/field_list.h"

namespace base::json {

// Appends `text` as a JSON string, quotes included.
void AppendQuoted(std::string& out, std::string_view text);
// Shortest round-trip decimals.
std::string FormatFloat(float value);
std::string FormatDouble(double value);
// The float as the double that prints as the float's shortest decimal (0.1f as 0.1).
double FloatForJson(float value);

namespace internal {
void AppendInteger(std::string& out, int64_t value);
void AppendUnsigned(std::string& out, uint64_t value);
// A JSON number that reads back as the same value, with a fraction or exponent ("3.0").
void AppendJsonFloat(std::string& out, float value);
void AppendJsonDouble(std::string& out, double value);

template <class T>
concept HasOwnText = requires(const T& t) {
  { t.ToString() } -> std::convertible_to<std::string>;
};
}  // namespace internal

// ---- JSON text ----------------------------------------------------------------------------

inline void WriteJsonText(std::string& out, bool v) {
  out += v ? "true" : "false";
}
inline void WriteJsonText(std::string& out, int32_t v) {
  internal::AppendInteger(out, v);
}
inline void WriteJsonText(std::string& out, uint32_t v) {
  internal::AppendUnsigned(out, v);
}
inline void WriteJsonText(std::string& out, int64_t v) {
  internal::AppendInteger(out, v);
}
inline void WriteJsonText(std::string& out, uint64_t v) {
  internal::AppendUnsigned(out, v);
}
inline void WriteJsonText(std::string& out, float v) {
  internal::AppendJsonFloat(out, v);
}
inline void WriteJsonText(std::string& out, double v) {
  internal::AppendJsonDouble(out, v);
}
inline void WriteJsonText(std::string& out, const std::string& v) {
  AppendQuoted(out, v);
}
template <class E>
requires std::is_enum_v<E>
void WriteJsonText(std::string& out, E v) {
  WriteJsonText(out, static_cast<std::underlying_type_t<E>>(v));
}

template <class T>
requires HasFieldList<T>
void WriteJsonText(std::string& out, const T& value);
template <class T, class A>
void WriteJsonText(std::string& out, const std::vector<T, A>& values);
template <class V, class C, class A>
void WriteJsonText(std::string& out, const std::map<std::string, V, C, A>& values);
template <class T>
void WriteJsonText(std::string& out, const std::optional<T>& value);

template <class T, class A>
void WriteJsonText(std::string& out, const std::vector<T, A>& values) {
  out += '[';
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i) out += ',';
    WriteJsonText(out, values[i]);
  }
  out += ']';
}

template <class V, class C, class A>
void WriteJsonText(std::string& out, const std::map<std::string, V, C, A>& values) {
  out += '{';
  bool first = true;
  for (const auto& [key, v] : values) {
    if (!first) out += ',';
    first = false;
    AppendQuoted(out, key);
    out += ':';
    WriteJsonText(out, v);
  }
  out += '}';
}

template <class T>
void WriteJsonText(std::string& out, const std::optional<T>& value) {
  if (value) {
    WriteJsonText(out, *value);
  } else {
    out += "null";
  }
}

template <class T>
requires HasFieldList<T>
void WriteJsonText(std::string& out, const T& value) {
  out += '{';
  bool first = true;
  ForEachField<T>([&](const auto& field) {
    if (!first) out += ',';
    first = false;
    out += '"';
    out += field.key;  // declared keys are plain identifiers
    out += "\":";
    WriteJsonText(out, value.*(field.member));
    return true;
  });
  out += '}';
}

template <class T>
std::string ToJsonText(const T& value) {
  std::string out;
  WriteJsonText(out, value);
  return out;
}

// ---- Documents ----------------------------------------------------------------------------

template <class J>
void WriteJsonValue(J& out, bool v) {
  out = v;
}
template <class J>
void WriteJsonValue(J& out, int32_t v) {
  out = v;
}
template <class J>
void WriteJsonValue(J& out, uint32_t v) {
  out = v;
}
template <class J>
void WriteJsonValue(J& out, int64_t v) {
  out = v;
}
template <class J>
void WriteJsonValue(J& out, uint64_t v) {
  out = v;
}
template <class J>
void WriteJsonValue(J& out, float v) {
  out = FloatForJson(v);
}
template <class J>
void WriteJsonValue(J& out, double v) {
  out = v;
}
template <class J>
void WriteJsonValue(J& out, const std::string& v) {
  out = v;
}
template <class J, class E>
requires std::is_enum_v<E>
void WriteJsonValue(J& out, E v) {
  out = static_cast<std::underlying_type_t<E>>(v);
}

template <class J, class T>
requires HasFieldList<T>
void WriteJsonValue(J& out, const T& value);
template <class J, class T, class A>
void WriteJsonValue(J& out, const std::vector<T, A>& values);
template <class J, class V, class C, class A>
void WriteJsonValue(J& out, const std::map<std::string, V, C, A>& values);
template <class J, class T>
void WriteJsonValue(J& out, const std::optional<T>& value);

template <class J, class T, class A>
void WriteJsonValue(J& out, const std::vector<T, A>& values) {
  out = J::array();
  for (const T& v : values) {
    J element;
    WriteJsonValue(element, v);
    out.push_back(std::move(element));
  }
}

template <class J, class V, class C, class A>
void WriteJsonValue(J& out, const std::map<std::string, V, C, A>& values) {
  out = J::object();
  for (const auto& [key, v] : values) WriteJsonValue(out[key], v);
}

template <class J, class T>
void WriteJsonValue(J& out, const std::optional<T>& value) {
  if (value) {
    WriteJsonValue(out, *value);
  } else {
    out = nullptr;
  }
}

template <class J, class T>
requires HasFieldList<T>
void WriteJsonValue(J& out, const T& value) {
  out = J::object();
  ForEachField<T>([&](const auto& field) {
    WriteJsonValue(out[std::string(field.key)], value.*(field.member));
    return true;
  });
}

// J is nlohmann::json (keys sorted) or nlohmann::ordered_json (declared order).
template <class J, class T>
J ToJsonDocument(const T& value) {
  J out;
  WriteJsonValue(out, value);
  return out;
}

// ---- Text form ----------------------------------------------------------------------------

inline void WriteText(std::string& out, bool v) {
  out += v ? "true" : "false";
}
inline void WriteText(std::string& out, int32_t v) {
  internal::AppendInteger(out, v);
}
inline void WriteText(std::string& out, uint32_t v) {
  internal::AppendUnsigned(out, v);
}
inline void WriteText(std::string& out, int64_t v) {
  internal::AppendInteger(out, v);
}
inline void WriteText(std::string& out, uint64_t v) {
  internal::AppendUnsigned(out, v);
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
  WriteText(out, static_cast<std::underlying_type_t<E>>(v));
}

template <class T>
requires HasFieldList<T>
void WriteText(std::string& out, const T& value);
template <class T, class A>
void WriteText(std::string& out, const std::vector<T, A>& values);
template <class V, class C, class A>
void WriteText(std::string& out, const std::map<std::string, V, C, A>& values);
template <class T>
void WriteText(std::string& out, const std::optional<T>& value);

template <class T, class A>
void WriteText(std::string& out, const std::vector<T, A>& values) {
  out += '[';
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i) out += ", ";
    WriteText(out, values[i]);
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
void WriteText(std::string& out, const std::optional<T>& value) {
  if (value) {
    WriteText(out, *value);
  } else {
    out += "null";
  }
}

template <class T>
requires HasFieldList<T>
void WriteText(std::string& out, const T& value) {
  if constexpr (internal::HasOwnText<T>) {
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

template <class T>
std::string ToText(const T& value) {
  std::string out;
  WriteText(out, value);
  return out;
}

}  // namespace base::json
