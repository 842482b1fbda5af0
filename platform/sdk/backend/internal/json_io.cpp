/*
 * Reads C++ values out of JSON and reports failure by return value. The ReadValue overloads check
 * the JSON type, and the range where one applies, before they write the target, so a refused value
 * leaves it as it was. ParseJson turns text into such values, and ParseTime serves the TimePoint
 * overload.
 */
#include "platform/sdk/backend/internal/json_io.h"
#include "base/json/nesting.h"

#include <date/date.h>

#include <cmath>
#include <limits>
#include <sstream>

namespace sdk::backend::internal {

std::optional<TimePoint> ParseTime(std::string_view text) {
  // The service writes fractions of up to seven digits and a "Z"; offsets are accepted too.
  std::string value(text);
  // Each format gets a fresh stream, as a failed attempt leaves the last one used up. A time with
  // neither offset nor "Z" matches the third and is read as UTC.
  for (const char* format : {"%FT%T%Ez", "%FT%TZ", "%FT%T"}) {
    std::istringstream in(value);
    std::chrono::sys_time<std::chrono::microseconds> parsed;
    in >> date::parse(format, parsed);
    if (!in.fail()) {
      in.peek();
      // Text left over after the time rules the format out. Seconds of 30.456789 become 30.456,
      // rounded down.
      if (in.eof()) return std::chrono::floor<std::chrono::milliseconds>(parsed);
    }
  }
  return std::nullopt;
}

std::string FormatTime(TimePoint time) {
  return date::format("%FT%TZ", time);
}

bool NestsDeeperThan(std::string_view text, size_t limit) {
  return base::json::NestsDeeperThan(text, limit);
}

Json ParseJson(std::string_view text) {
  if (NestsDeeperThan(text, kMaxJsonDepth)) return Json(Json::value_t::discarded);
  return Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
}

bool ReadValue(const Json& value, std::string& out) {
  if (!value.is_string()) return false;
  out = value.get_ref<const std::string&>();
  return true;
}

bool ReadValue(const Json& value, bool& out) {
  if (!value.is_boolean()) return false;
  out = value.get<bool>();
  return true;
}

namespace {
template <class Int>
bool ReadInteger(const Json& value, Int& out) {
  // The parser stores whole numbers from 0 up as unsigned, so they are compared as uint64_t:
  // 3000000000 fits uint32_t but is refused for int32_t.
  if (value.is_number_unsigned()) {
    uint64_t v = value.get<uint64_t>();
    if (v > static_cast<uint64_t>(std::numeric_limits<Int>::max())) return false;
    out = static_cast<Int>(v);
    return true;
  }
  if (value.is_number_integer()) {
    int64_t v = value.get<int64_t>();
    if constexpr (std::is_unsigned_v<Int>) {
      if (v < 0 || static_cast<uint64_t>(v) > std::numeric_limits<Int>::max()) return false;
    } else {
      if (v < std::numeric_limits<Int>::min() || v > std::numeric_limits<Int>::max()) return false;
    }
    out = static_cast<Int>(v);
    return true;
  }
  if (value.is_number_float()) {
    double v = value.get<double>();
    if (!std::isfinite(v) || v != std::floor(v)) return false;
    // The upper bound is max + 1 and exclusive because the largest int64_t has no exact double: it
    // rounds to 2^63, which must be refused, as casting it would overflow.
    if (v < static_cast<double>(std::numeric_limits<Int>::min()) ||
        v >= static_cast<double>(std::numeric_limits<Int>::max()) + 1.0)
      return false;
    out = static_cast<Int>(v);
    return true;
  }
  return false;
}
}  // namespace

bool ReadValue(const Json& value, int32_t& out) {
  return ReadInteger(value, out);
}
bool ReadValue(const Json& value, uint32_t& out) {
  return ReadInteger(value, out);
}
bool ReadValue(const Json& value, int64_t& out) {
  return ReadInteger(value, out);
}

bool ReadValue(const Json& value, double& out) {
  if (!value.is_number()) return false;
  out = value.get<double>();
  return true;
}

bool ReadValue(const Json& value, Json& out) {
  out = value;
  return true;
}

bool ReadValue(const Json& value, TimePoint& out) {
  if (!value.is_string()) return false;
  auto parsed = ParseTime(value.get_ref<const std::string&>());
  if (!parsed) return false;
  out = *parsed;
  return true;
}

}  // namespace sdk::backend::internal
