/*
 * Builds backend errors from their parts and turns them into text; ToString puts the HTTP and
 * service codes in front of what ErrorReport gives.
 */
#include "platform/sdk/backend/error.h"

namespace sdk::backend {

std::string Error::ErrorReport() const {
  std::string text = ErrorMessage;
  for (const auto& [field, problems] : ErrorDetails) {
    for (const std::string& problem : problems) {
      text += "\n" + field + ": " + problem;
    }
  }
  return text;
}

std::string Error::ToString() const {
  std::string text = "HTTP " + std::to_string(HttpCode);
  // Without a status text its blank is dropped too: "HTTP 0 JsonParseError (3): " and then the
  // report.
  if (!HttpStatus.empty()) text += " " + HttpStatus;
  text += " " + ErrorName + " (" + std::to_string(ErrorCode) + "): " + ErrorReport();
  return text;
}

Error Error::Make(int32_t code, std::string name, std::string message, int32_t httpCode,
                  std::string httpStatus) {
  Error error;
  error.HttpCode = httpCode;
  error.HttpStatus = std::move(httpStatus);
  error.ErrorCode = code;
  error.ErrorName = std::move(name);
  error.ErrorMessage = std::move(message);
  return error;
}

}  // namespace sdk::backend
