// The error every backend operation reports instead of its result.
//
// Errors from the service carry its HTTP code and status and its own error code, name, message
// and per-field details, exactly as its error envelope gave them. Errors found on this side
// (no connection, an answer that cannot be read, a call that needs a login) use the client-side
// codes below with HttpCode 0.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace sdk::backend {

// The service's error codes the client looks at, and the client-side ones.
namespace ErrorCodes {
// Client side: the call could not be made at all (no backend configured, client gone). A
// request that got no answer is ServiceUnavailable with HttpCode 0.
inline constexpr int32_t ConnectionError = 2;
// Client side: the answer arrived but is not the service's JSON.
inline constexpr int32_t JsonParseError = 3;
// The service's own codes.
inline constexpr int32_t UnknownError = 500;
inline constexpr int32_t InvalidParams = 1000;
inline constexpr int32_t AccountNotFound = 1001;
inline constexpr int32_t InvalidEmailAddress = 1005;
inline constexpr int32_t EmailAddressNotAvailable = 1006;
inline constexpr int32_t InvalidPassword = 1007;
inline constexpr int32_t AccountAlreadyLinked = 1011;
inline constexpr int32_t LinkedAccountAlreadyClaimed = 1012;
inline constexpr int32_t InvalidReceipt = 1021;
inline constexpr int32_t ReceiptAlreadyUsed = 1022;
inline constexpr int32_t NameNotAvailable = 1058;
inline constexpr int32_t NotAuthenticated = 1074;
inline constexpr int32_t InternalServerError = 1110;
inline constexpr int32_t InvalidEmailOrPassword = 1142;
inline constexpr int32_t ServiceUnavailable = 1123;
inline constexpr int32_t ContentNotFound = 1134;
inline constexpr int32_t NoMatchingCatalogItemForReceipt = 1178;
inline constexpr int32_t StoreNotFound = 1221;
}  // namespace ErrorCodes

struct Error {
  int32_t HttpCode = 0;    // HTTP status of the answer; 0 when none arrived
  std::string HttpStatus;  // e.g. "BadRequest"
  int32_t ErrorCode = 0;   // the service's error code (ErrorCodes)
  std::string ErrorName;   // the code's name, e.g. "AccountNotFound"
  std::string ErrorMessage;
  // Per-field problems, in the order the service listed them.
  std::vector<std::pair<std::string, std::vector<std::string>>> ErrorDetails;

  // The message followed by one line per detail: "Email: Email address is not valid."
  std::string ErrorReport() const;
  // "HTTP 400 BadRequest AccountNotFound (1001): User not found".
  std::string ToString() const;

  static Error Make(int32_t code, std::string name, std::string message, int32_t httpCode = 0,
                    std::string httpStatus = {});
};

}  // namespace sdk::backend
