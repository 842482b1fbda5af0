#include "backend/cloudscript/com_call_method_on_server.h"

#include "backend/cloudscript/version_adapter.h"
#include "platform/engine/device/application.h"

namespace zq {

namespace {
std::function<int32_t()>& RevisionSource() {
  static std::function<int32_t()> source;
  return source;
}
}  // namespace

std::shared_ptr<Server::IServerRequest> CloudScriptCalls::SetApplicationVersion(
    std::shared_ptr<Server::IServerRequest> parameters) {
  if (!parameters) parameters = std::make_shared<Server::ServerRequest>();
  parameters->SetApplicationVersion(
      VersionAdapter::IgnoreInternalVersionField(engine::Application::Version()));
  return parameters;
}

void CloudScriptCalls::SetCompatibleRevisionSource(std::function<int32_t()> source) {
  RevisionSource() = std::move(source);
}

int32_t CloudScriptCalls::CompatibleRevision() {
  return RevisionSource() ? RevisionSource()() : 0;
}

std::string CloudScriptCalls::PlayFabErrorToString(const PlayFabError& error) {
  std::string details;
  for (const auto& [key, values] : error.ErrorDetails) {
    details += "[" + key + ", [";
    for (size_t i = 0; i < values.size(); ++i) details += (i ? ", " : "") + values[i];
    details += "]] \n";
  }
  return "http(HTTP:" + std::to_string(error.HttpCode) + ") message(ERROR:" + error.ErrorName +
         " -- " + error.ErrorMessage + ") details(" + details + ")";
}

void CloudScriptCalls::FillRequest(sdk::backend::ExecuteCloudScriptRequest& request,
                                   const std::string& functionName,
                                   const Server::IServerRequest& parameters) {
  request.FunctionName = functionName;
  request.FunctionParameter = sdk::backend::Json(parameters.RecordToJson());
  request.GeneratePlayStreamEvent = true;
  const int32_t revision = CompatibleRevision();
  if (revision > 0) {
    request.RevisionSelection = sdk::backend::CloudScriptRevisionOption::Specific;
    request.SpecificRevision = revision;
  } else {
    request.RevisionSelection = sdk::backend::CloudScriptRevisionOption::Live;
    request.SpecificRevision.reset();
  }
}

}  // namespace zq
