// CloudScriptReplyParser: turns the backend's answer to a cloud-script call into the typed
// response record or a ZqError. Every failure carries ExecuteCloudScriptError (10):
//
//   the script ended with an error     details "<error name>\n" then each log line + "\n",
//                                      server error UNKNOWN
//   no function result                 ZqError::EmptyFunctionResult
//   a result that is not the record    details "Malformed function result: <where and why>",
//   (wrong types, out-of-range         server error UNKNOWN
//   numbers, not an object)
//   an errorCode other than SUCCESS    details the code's name ("NOT_ENOUGH_CURRENCY"),
//   and the controlled codes           server error the code
//
// The function result is read straight from its JSON text into the record, no document built.
// Nothing read from the network throws here.
#pragma once

#include <string>
#include <string_view>

#include "frame/errors/zq_error.h"
#include "records/record.h"
#include "records/server_base.h"

namespace sdk::backend {
struct ExecuteCloudScriptResult;
}  // namespace sdk::backend

namespace zq {

class CloudScriptReplyParser {
 public:
  // Success leaves the record in `out`; any failure leaves `out` untouched.
  template <class TResponse>
  static ZqError Parse(const sdk::backend::ExecuteCloudScriptResult& result, TResponse& out) {
    static_assert(std::is_base_of_v<Server::IServerResponse, TResponse>,
                  "cloud-script replies are server responses");
    std::string_view functionResult;
    if (ZqError error = Prepare(result, functionResult); !error.IsSuccess()) return error;
    TResponse response{};
    Server::ParseResult parsed = Server::FromJsonText(functionResult, response);
    if (!parsed) return Malformed(parsed.ToString());
    if (ZqError error = CheckErrorCode(response.GetErrorCode()); !error.IsSuccess()) return error;
    out = std::move(response);
    return ZqError::Success;
  }

  // The whole answer as JSON text (the client's view of ExecuteCloudScript's result), read as
  // a bare ServerResponse: what the fuzz target and the corpus test run.
  static ZqError ParseAnswerText(std::string_view text);

  // Steps 1 and 2: the script error and the empty result; the function result's JSON text,
  // which stays valid while `result` lives.
  static ZqError Prepare(const sdk::backend::ExecuteCloudScriptResult& result,
                         std::string_view& functionResult);
  // Step 4: SUCCESS and the controlled codes pass.
  static ZqError CheckErrorCode(Server::EErrorCodes errorCode);
  static ZqError Malformed(const std::string& why);
};

}  // namespace zq
