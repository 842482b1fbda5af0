// Field readers and writers for the backend's JSON: reading never throws, a missing or
// mistyped field leaves the target at its default.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace sdk::backend {

using Json = nlohmann::ordered_json;
using TimePoint = std::chrono::sys_time<std::chrono::milliseconds>;

namespace internal {

// ISO 8601 in UTC, as the service writes times: "2024-03-01T10:20:30.456Z".
std::optional<TimePoint> ParseTime(std::string_view text);
std::string FormatTime(TimePoint time);

// Deepest nesting of arrays and objects a document may have. The service's answers stay far
// below it; a deeper one is refused, since copying or writing such a document recurses once per
// level and would overflow the stack.
inline constexpr size_t kMaxJsonDepth = 256;

// Whether the text opens more than `limit` arrays or objects inside one another (brackets in
// strings do not count). Linear, and meaningful for any text, JSON or not.
bool NestsDeeperThan(std::string_view text, size_t limit);

// Parses without throwing; a discarded value when the text is not JSON or nests deeper than
// kMaxJsonDepth.
Json ParseJson(std::string_view text);

bool ReadValue(const Json& value, std::string& out);
bool ReadValue(const Json& value, bool& out);
bool ReadValue(const Json& value, int32_t& out);
bool ReadValue(const Json& value, uint32_t& out);
bool ReadValue(const Json& value, int64_t& out);
bool ReadValue(const Json& value, double& out);
bool ReadValue(const Json& value, Json& out);
bool ReadValue(const Json& value, TimePoint& out);

// Records: each declares `bool FromJson(const Json&, T&)` in its namespace.
template <class T>
auto ReadValue(const Json& value, T& out) -> decltype(FromJson(value, out)) {
  return FromJson(value, out);
}

template <class T>
bool ReadValue(const Json& value, std::optional<T>& out) {
  T item{};
  if (!ReadValue(value, item)) return false;
  out = std::move(item);
  return true;
}

template <class T>
bool ReadValue(const Json& value, std::vector<T>& out) {
  if (!value.is_array()) return false;
  out.clear();
  for (const Json& element : value) {
    T item{};
    if (ReadValue(element, item)) out.push_back(std::move(item));
  }
  return true;
}

template <class T>
bool ReadValue(const Json& value, std::map<std::string, T>& out) {
  if (!value.is_object()) return false;
  out.clear();
  for (auto it = value.begin(); it != value.end(); ++it) {
    T item{};
    if (ReadValue(it.value(), item)) out.emplace(it.key(), std::move(item));
  }
  return true;
}

// Reads object[key] into out when present and of the right type.
template <class T>
bool Read(const Json& object, std::string_view key, T& out) {
  if (!object.is_object()) return false;
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return false;
  return ReadValue(*it, out);
}

// Writers: optional values and empty optional texts are left out.
inline void Put(Json& object, const char* key, const std::string& value) {
  object[key] = value;
}
inline void Put(Json& object, const char* key, bool value) {
  object[key] = value;
}
inline void Put(Json& object, const char* key, int32_t value) {
  object[key] = value;
}
inline void Put(Json& object, const char* key, uint32_t value) {
  object[key] = value;
}
inline void PutIfSet(Json& object, const char* key, const std::string& value) {
  if (!value.empty()) object[key] = value;
}
template <class T>
void PutIfSet(Json& object, const char* key, const std::optional<T>& value) {
  if (value) object[key] = *value;
}

}  // namespace internal
}  // namespace sdk::backend
