/*
 * Checks a cloud-script answer in stages and turns each kind of failure into a ZqError. The Parse
 * template drives the order: Prepare rules out script errors and empty results, the record is
 * read, and CheckErrorCode judges the code it carries. ParseAnswerText takes raw text down the
 * same path.
 */
#include "backend/cloudscript/cloud_script_reply_parser.h"

#include "backend/cloudscript/controlled_errors.h"
#include "backend/transport/json_text.h"
#include "platform/sdk/backend/models.h"

namespace zq {

ZqError CloudScriptReplyParser::Prepare(const sdk::backend::ExecuteCloudScriptResult& result,
                                        nlohmann::json& functionResult) {
  // Tested before the function result, so a failed script that returned nothing is reported with
  // its error and logs, not as an empty result.
  if (result.Error) {
    std::string details = result.Error->Error + "\n";
    for (const sdk::backend::LogStatement& log : result.Logs) details += log.Message + "\n";
    return ZqError(ZqErrorCode::ExecuteCloudScriptError, std::move(details),
                   Server::EErrorCodes::UNKNOWN);
  }
  if (result.FunctionResult.is_null() || result.FunctionResult.is_discarded()) {
    return ZqError::EmptyFunctionResult;
  }
  functionResult = nlohmann::json(result.FunctionResult);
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
  // The depth is measured on the raw text, so an answer nested beyond the limit is turned away
  // before a document is built from it.
  if (JsonText::NestsDeeperThan(text, JsonText::kMaxDepth)) {
    return Malformed("the answer nests too deeply");
  }
  sdk::backend::Json answer = JsonText::Parse<sdk::backend::Json>(text);
  if (answer.is_discarded()) return Malformed("the answer is not JSON");
  sdk::backend::ExecuteCloudScriptResult result;
  if (!sdk::backend::FromJson(answer, result)) return Malformed("the answer is not an object");
  Server::ServerResponse response;
  // The record is dropped here; just the outcome goes back.
  return Parse(result, response);
}

}  // namespace zq
