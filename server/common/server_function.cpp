/*
 * Converts between the backend's JSON type and the records' one for the wrapper built by Register,
 * and words the refusal of unreadable arguments.
 */
#include "server/common/server_function.h"

namespace zq {

nlohmann::json ServerFunction::ToRecordJson(const sdk::backend::Json& args) {
  return nlohmann::json(args);
}

sdk::backend::CloudScriptOutcome ServerFunction::Outcome(const nlohmann::json& result) {
  return sdk::backend::CloudScriptOutcome::Ok(sdk::backend::Json(result));
}

std::string ServerFunction::InvalidArgumentInfo(const Server::ParseResult& read) {
  return "Invalid argument: " + read.ToString();
}

}  // namespace zq
