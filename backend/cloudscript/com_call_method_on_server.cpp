/*
 * Carries a cloud-script call from its request to its reply, leaving the reading of the reply to
 * the subclass. StartCall prepares the request, keeps the name and parameters for the error log,
 * and sends the call. The answer returns through OnCallSuccess or OnCallFail, and the latter ends
 * in the subclass's ReportCallFail. The overlay flag set at the start is read again in OnRecycled,
 * so the overlay comes down whichever way the call ended.
 */
#include "backend/cloudscript/com_call_method_on_server.h"

#include "backend/cloudscript/i_waiting_screen.h"
#include "backend/cloudscript/version_adapter.h"
#include "backend/transport/send_playfab_request.h"
#include "frame/locator/containers.h"
#include "frame/logging/logger_util.h"
#include "platform/engine/device/application.h"
#include "platform/sdk/backend/backend_client.h"

namespace zq {

namespace {
// The function-local static is built on first use, so setting the source does not depend on the
// order in which other files' statics are initialised. All callers share it.
std::function<int32_t()>& RevisionSource() {
  static std::function<int32_t()> source;
  return source;
}
}  // namespace

std::shared_ptr<Server::IServerRequest> CloudScriptCalls::SetApplicationVersion(
    std::shared_ptr<Server::IServerRequest> parameters) {
  if (!parameters) parameters = std::make_shared<Server::ServerRequest>();
  // The stamp goes on the object passed in, not on a copy. A request from the typed front passes
  // here twice, which just writes the version again.
  parameters->SetApplicationVersion(
      VersionAdapter::IgnoreInternalVersionField(engine::Application::Version()));
  return parameters;
}

void CloudScriptCalls::SetCompatibleRevisionSource(std::function<int32_t()> source) {
  RevisionSource() = std::move(source);
}

int32_t CloudScriptCalls::CompatibleRevision() {
  // Calling an empty std::function throws, so the source is tested first.
  return RevisionSource() ? RevisionSource()() : 0;
}

std::string CloudScriptCalls::PlayFabErrorToString(const sdk::backend::Error& error) {
  std::string details;
  for (const auto& [key, values] : error.ErrorDetails) {
    // A key "Name" with the values "a" and "b" becomes "[Name, [a, b]] " and a line break; the
    // separator is left out before the first value.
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
  // A revision of 42 is sent as Specific with 42; zero or a negative number selects Live, and the
  // reset clears any number the passed request already held.
  if (revision > 0) {
    request.RevisionSelection = sdk::backend::CloudScriptRevisionOption::Specific;
    request.SpecificRevision = revision;
  } else {
    request.RevisionSelection = sdk::backend::CloudScriptRevisionOption::Live;
    request.SpecificRevision.reset();
  }
}

void CloudScriptCalls::StartCall(const std::string& methodToCall,
                                 std::shared_ptr<Server::IServerRequest> parameters,
                                 CallOptions options) {
  // From here on `parameters` is not null, which the dereference for FillRequest relies on.
  parameters = SetApplicationVersion(std::move(parameters));
  _methodCalled = methodToCall;
  _methodParams = parameters;
  // Set before the checks below, so a call that fails at once still has its overlay hidden on
  // recycling.
  _showWaitingToServerResponseScreen = options != CallOptions::NoWaitingServerScreen;
  if (_showWaitingToServerResponseScreen) {
    if (auto screen = Containers::TryResolve<IWaitingScreen>()) screen->ShowWaitingToServerScreen();
  }

  if (MethodCall(methodToCall).IsCheat() && !engine::Application::IsDebugBuild()) {
    ReportCallFail(ZqError(ZqErrorCode::ExecuteCloudScriptError,
                           methodToCall + " is available only in development builds"));
    return;
  }
  auto webRequestSystem = Containers::TryResolve<IWebRequestSystem>();
  auto client = Containers::TryResolve<sdk::backend::IBackendClient>();
  auto self = Self<CloudScriptCalls>();
  if (!webRequestSystem || !client || !self) {
    ReportCallFail(ZqError(ZqErrorCode::ExecuteCloudScriptError,
                           "No backend connection to call " + methodToCall));
    return;
  }

  // A request of its own for each call: it is copied into the operation at once.
  sdk::backend::ExecuteCloudScriptRequest request;
  FillRequest(request, methodToCall, *parameters);
  // This caller may be recycled and lent out again before a late reply arrives. Holding `self`
  // keeps the object alive but does not show whose call it now serves; the generation does, so a
  // reply to an earlier use is dropped instead of settling a later borrower's promise.
  const uint64_t generation = PoolGeneration();
  SendPlayfabRequest(
      *webRequestSystem,
      MakePlayfabRequestData<sdk::backend::ExecuteCloudScriptResult>(
          std::move(client), &sdk::backend::IBackendClient::ExecuteCloudScript, std::move(request),
          "ExecuteCloudScript"),
      [self, generation](const sdk::backend::ExecuteCloudScriptResult& result) {
        if (self->IsServing(generation)) self->OnCallSuccess(result);
      },
      [self, generation](const PlayFabError& error) {
        if (self->IsServing(generation)) self->OnCallFail(error);
      });
}

void CloudScriptCalls::OnCallFail(const sdk::backend::Error& error) {
  // Logged before the failure is reported, while the stored name and parameters still describe
  // this call. The full error text with its details goes to the log; the caller receives
  // ErrorReport's text.
  LoggerUtil::LogError(LoggerTags::Server,
                       "Server Call Fail :: PlayFabError = " + PlayFabErrorToString(error) +
                           " :: MethodCalled = " + _methodCalled + " :: Params = " +
                           (_methodParams ? _methodParams->RecordToText() : std::string()));
  ReportCallFail(ZqError(ZqErrorCode::ExecuteCloudScriptError, error.ErrorReport(),
                         Server::EErrorCodes::UNKNOWN));
}

void CloudScriptCalls::OnRecycled() {
  _methodParams.reset();
  _methodCalled.clear();
  if (_showWaitingToServerResponseScreen) {
    // Clearing the flag ties one hide to one show: a later use that asked for no overlay will not
    // take down one that another caller is showing.
    _showWaitingToServerResponseScreen = false;
    if (auto screen = Containers::TryResolve<IWaitingScreen>()) screen->HideWaitingToServerScreen();
  }
}

}  // namespace zq
