/*
 * Joins an error's key path and message into one string.
 */
#include "base/json/json_error.h"

namespace base::json {

std::string JsonError::ToString() const {
  if (path.empty()) return message;
  return path + ": " + message;
}

}  // namespace base::json
