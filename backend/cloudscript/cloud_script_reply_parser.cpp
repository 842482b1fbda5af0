#include "backend/cloudscript/cloud_script_reply_parser.h"

#include "backend/cloudscript/controlled_errors.h"
#include "platform/sdk/backend/models.h"

namespace zq {

ZqError CloudScriptReplyParser::Prepare(const sdk::backend::ExecuteCloudScriptResult& result,
                                        std::string_view& functionResult) {
  if (result.Error) {
    std::string details = result.Error->Error + "\n";
    for (const sdk::backend::LogStatement& log : result.Logs) details += log.Message + "\n";
    return ZqError(ZqErrorCode::ExecuteCloudScriptError, std::move(details),
                   Server::EErrorCodes::UNKNOWN);
  }
  if (result.FunctionResult.IsNull()) return ZqError::EmptyFunctionResult;
  functionResult = result.FunctionResult.Text();
  return ZqError::Success;
}

ZqError CloudScriptReplyParser::CheckErrorCode(Server::EErrorCodes errorCode) {
  if (errorCode == Server::EErrorCodes::SUCCESS || ControlledErrors::IsErrorControlled(errorCode)) {
    return ZqError::Success;
  }
  return ZqError(ZqErrorCode::ExecuteCloudScriptError, Server::EErrorCodesName(errorCode),
                 errorCode);
}

ZqError CloudScriptReplyParser::Malformed(const std::string& why) {
  return ZqError(ZqErrorCode::ExecuteCloudScriptError, "Malformed function result: " + why,
                 Server::EErrorCodes::UNKNOWN);
}

ZqError CloudScriptReplyParser::ParseAnswerText(std::string_view text) {
  sdk::backend::ExecuteCloudScriptResult result;
  if (base::json::JsonStatus read = sdk::backend::ReadResultText(text, result); !read) {
    return Malformed("the answer: " + read.ToString());
  }
  Server::ServerResponse response;
  return Parse(result, response);
}

}  // namespace zq
