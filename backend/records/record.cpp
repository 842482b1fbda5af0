/*
 * Carries the non-template half of record reading and printing. Each scalar Read checks the JSON
 * type, then the range where the target is narrower, and writes its output only on success.
 * Otherwise it ends in Fail, which turns the steps that the header's templates pushed on path_
 * into the RecordError handed out by TakeError. The number and quoting helpers serve the JSON and
 * text forms, and ParseJsonDocument turns raw text into the document a Reader walks.
 */
#include "backend/records/record.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace zq::Server {

std::string RecordError::ToString() const {
  if (path.empty()) return message;
  return path + ": " + message;
}

namespace internal {

std::string_view JsonTypeName(const nlohmann::json& j) {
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

namespace {

// The JSON integer as a signed 64-bit value; false for a non-integer or one above int64 max.
bool IntegerValue(const nlohmann::json& j, int64_t& value, bool& aboveInt64) {
  // Lets the caller tell an integer too large for int64 from a value that is no integer, as both
  // return false.
  aboveInt64 = false;
  if (j.type() == nlohmann::json::value_t::number_integer) {
    value = *j.get_ptr<const nlohmann::json::number_integer_t*>();
    return true;
  }
  // The parser stores non-negative integers as unsigned, so a plain 5 arrives here. The limit is
  // tested before the cast, which would make 9223372036854775808 negative.
  if (j.type() == nlohmann::json::value_t::number_unsigned) {
    const uint64_t u = *j.get_ptr<const nlohmann::json::number_unsigned_t*>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
      aboveInt64 = true;
      return false;
    }
    value = static_cast<int64_t>(u);
    return true;
  }
  return false;
}

// Prints the stored digits, so even a value beyond int64 appears in full in the error message.
std::string IntegerText(const nlohmann::json& j) {
  return j.dump();
}

}  // namespace

bool Reader::Read(const nlohmann::json& j, bool& out) {
  if (!j.is_boolean()) return WrongType("boolean", j);
  out = *j.get_ptr<const nlohmann::json::boolean_t*>();
  return true;
}

bool Reader::Read(const nlohmann::json& j, int32_t& out) {
  int64_t value = 0;
  bool above = false;
  if (!IntegerValue(j, value, above)) {
    // An integer beyond int64 gets the range message. A 3.0 is stored as a float, so it falls
    // through to "expected integer, got number".
    if (above) return Fail("value " + IntegerText(j) + " out of range for int32");
    return WrongType("integer", j);
  }
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
    return Fail("value " + IntegerText(j) + " out of range for int32");
  }
  out = static_cast<int32_t>(value);
  return true;
}

bool Reader::Read(const nlohmann::json& j, uint32_t& out) {
  int64_t value = 0;
  bool above = false;
  if (!IntegerValue(j, value, above)) {
    if (above) return Fail("value " + IntegerText(j) + " out of range for uint32");
    return WrongType("integer", j);
  }
  // Both bounds are compared in 64 bits, so -1 fails here instead of wrapping to 4294967295.
  if (value < 0 || value > std::numeric_limits<uint32_t>::max()) {
    return Fail("value " + IntegerText(j) + " out of range for uint32");
  }
  out = static_cast<uint32_t>(value);
  return true;
}

bool Reader::Read(const nlohmann::json& j, int64_t& out) {
  int64_t value = 0;
  bool above = false;
  if (!IntegerValue(j, value, above)) {
    if (above) return Fail("value " + IntegerText(j) + " out of range for int64");
    return WrongType("integer", j);
  }
  out = value;
  return true;
}

bool Reader::Read(const nlohmann::json& j, float& out) {
  if (!j.is_number()) return WrongType("number", j);
  const double value = j.get<double>();
  // Tested in double before narrowing, because converting a value outside float's range is
  // undefined. Tiny values pass and may round to 0.
  if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
    return Fail("value " + j.dump() + " out of range for float");
  }
  out = static_cast<float>(value);
  return true;
}

bool Reader::Read(const nlohmann::json& j, double& out) {
  // JSON integers are accepted too; beyond 2^53 they may be rounded.
  if (!j.is_number()) return WrongType("number", j);
  out = j.get<double>();
  return true;
}

bool Reader::Read(const nlohmann::json& j, std::string& out) {
  if (!j.is_string()) return WrongType("string", j);
  out = *j.get_ptr<const nlohmann::json::string_t*>();
  return true;
}

bool Reader::WrongType(std::string_view expected, const nlohmann::json& got) {
  std::string message = "expected ";
  message += expected;
  message += ", got ";
  message += JsonTypeName(got);
  return Fail(std::move(message));
}

// Needs path_ as it stood at the failure: the templates pop a step only after a successful read.
// Steps "rewards", index 2 and "Amount" give "rewards[2].Amount", as a dot goes before a key only
// when something precedes it. Returns false so that callers can return its result directly.
bool Reader::Fail(std::string message) {
  std::string path;
  for (const PathStep& step : path_) {
    if (step.isIndex) {
      path += '[';
      path += std::to_string(step.index);
      path += ']';
    } else {
      if (!path.empty()) path += '.';
      path += step.key;
    }
  }
  error_ = RecordError{std::move(path), std::move(message)};
  return false;
}

std::string FormatFloat(float value) {
  char buffer[64];
  // Without a precision argument, to_chars writes the shortest text that reads back to the same
  // value. It adds no terminator, so the string's end comes from result.ptr.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string FormatDouble(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// Widening 0.1f directly would put 0.10000000149011612 in the JSON. Going through the shortest
// text "0.1" and parsing that as a double yields 0.1, which still narrows to the same float.
double FloatForJson(float value) {
  if (!std::isfinite(value)) return 0.0;  // JSON has no infinities; never produced by a read
  char buffer[32];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  double result = 0.0;
  std::from_chars(buffer, written.ptr, result);
  return result;
}

void AppendQuoted(std::string& out, std::string_view text) {
  // JSON string escaping keeps control characters and quotes from breaking a log line; invalid
  // UTF-8 is replaced rather than rejected.
  out += nlohmann::json(std::string(text))
             .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

ParseResult ParseJsonDocument(std::string_view text, nlohmann::json& out) {
  if (text.empty()) return RecordError{{}, "empty JSON text"};
  // With exceptions off, a syntax error yields a discarded value instead of a throw, so out is
  // overwritten even when the parse fails.
  out = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (out.is_discarded()) return RecordError{{}, "invalid JSON text"};
  return {};
}

}  // namespace internal
}  // namespace zq::Server
