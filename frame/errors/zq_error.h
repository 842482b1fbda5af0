// ZqError: the one failure value of the game. Failed promises carry one, caches and repositories
// answer with one as a status (ZqError::Success when all went well), and the default error
// handlers show its code. It joins a client-side code, free detail text and the code a
// cloud-script reply reported (Server::EErrorCodes::UNKNOWN when the failure did not come from
// a reply).
//
//   promise.ReportFail(ZqError(ZqErrorCode::KeyNotFound, "No key " + key));
//   if (status.errorCode != ZqErrorCode::Success) ...
//
// A ZqError is a plain value and is not changed after construction; it is not an exception.
#pragma once

#include <ostream>
#include <string>

#include "frame/errors/e_error_codes.h"
#include "frame/errors/zq_error_code.h"

namespace zq {

class ZqError {
 public:
  // An error that says nothing yet: code Unknown, no details, server code UNKNOWN.
  ZqError() = default;
  explicit ZqError(ZqErrorCode pErrorCode, std::string pErrorDetails = "",
                   Server::EErrorCodes pServerError = Server::EErrorCodes::UNKNOWN)
      : errorCode(pErrorCode), errorDetails(std::move(pErrorDetails)), serverError(pServerError) {}

  // The shared success value: code Success, no details, server code UNKNOWN.
  static const ZqError Success;
  // A cloud-script call that returned no result.
  static const ZqError EmptyFunctionResult;

  // "[ZqError] ErrorCode: <code>, ErrorDetails: <details>, ServerError: <server code>", codes by
  // member name (a number that is not a member prints as the number).
  std::string ToString() const;

  bool IsSuccess() const { return errorCode == ZqErrorCode::Success; }

  friend bool operator==(const ZqError&, const ZqError&) = default;

  ZqErrorCode errorCode = ZqErrorCode::Unknown;
  std::string errorDetails;
  Server::EErrorCodes serverError = Server::EErrorCodes::UNKNOWN;
};

inline const ZqError ZqError::Success{ZqErrorCode::Success};
inline const ZqError ZqError::EmptyFunctionResult{ZqErrorCode::ExecuteCloudScriptError,
                                                  "Empty function result"};

std::ostream& operator<<(std::ostream& os, const ZqError& error);

}  // namespace zq
