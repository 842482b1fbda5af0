// Outcome of reading JSON into a field list: success, or the JsonError that stopped the read,
// naming the key path from the top ("rewards[2].Amount: expected integer, got string").
//
//   base::json::JsonStatus status = base::json::ReadJsonText(text, reply);
//   if (!status) Log(status.ToString());
//
//   base::json::JsonResult<Reward> reward = base::json::ParseJsonText<Reward>(text);
//   if (reward) Use(*reward);
//
// These are values; nothing in base/json throws on bad input.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace base::json {

// Where and why a value could not be read. `path` is the key path from the top ("a.b[2].c"),
// empty when the top-level value itself is wrong or the text is not JSON.
struct JsonError {
  std::string path;
  std::string message;

  // "path: message", or the message alone at the top level.
  std::string ToString() const;
};

// Success, or the JsonError that stopped a read.
class [[nodiscard]] JsonStatus {
 public:
  JsonStatus() = default;
  JsonStatus(JsonError error) : error_(std::move(error)) {}

  bool Ok() const { return !error_.has_value(); }
  explicit operator bool() const { return Ok(); }
  // Only valid when !Ok().
  const JsonError& Error() const { return *error_; }
  // The error's text, empty on success.
  std::string ToString() const { return error_ ? error_->ToString() : std::string(); }

 private:
  std::optional<JsonError> error_;
};

// A value, or the JsonError that prevented it.
template <class T>
class [[nodiscard]] JsonResult {
 public:
  JsonResult(T value) : value_(std::move(value)) {}
  JsonResult(JsonError error) : error_(std::move(error)) {}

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
  const JsonError& Error() const { return *error_; }

 private:
  std::optional<T> value_;
  std::optional<JsonError> error_;
};

}  // namespace base::json
