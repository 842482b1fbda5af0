// COM_CallMethodOnServer: the pooled caller of one cloud-script function.
//
//   auto call = ObjectPool::Get<COM_CallMethodOnServer<GetServerTimeResponse>>();
//   call->Call(ServerMethods::GetServerTime, nullptr, CallOptions::NoWaitingServerScreen)
//       .OnSuccess([](const GetServerTimeResponse& r) { ... })
//       .OnFail(onError);
//
// A call stamps the client version on the request (a missing request becomes a bare
// ServerRequest), shows the waiting-for-server overlay unless told not to, pins the
// cloud-script revision the server reported as compatible (the live one when none was, i.e.
// 0), sends the execute-cloud-script operation through the web request system and settles its
// promise once: fulfilled with the response record (also for the controlled error codes), or
// failed with a ZqError of code ExecuteCloudScriptError (CloudScriptReplyParser). Network
// failures are retried by the web request system and never reach the caller. 0.1 s after the
// promise settles (one frame, under the interface, for builder-made callers) the caller goes
// back to the pool, which hides the overlay it showed and recycles its request model.
//
// The developer functions ("Cheat_...") fail at once outside development builds.
//
// The typed front COM_CallMethodOnServer<TRequest, TResponse> takes a request of its own type
// and forwards to a pooled COM_CallMethodOnServer<TResponse>.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "backend/cloudscript/call_options.h"
#include "backend/cloudscript/cloud_script_reply_parser.h"
#include "backend/cloudscript/i_waiting_screen.h"
#include "backend/cloudscript/method_call.h"
#include "backend/cloudscript/net_base.h"
#include "backend/records/server_base.h"
#include "backend/transport/i_web_request_system.h"
#include "backend/transport/pooled_sdk_requests.h"
#include "frame/locator/containers.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "frame/promise/promise.h"
#include "platform/engine/device/application.h"
#include "platform/sdk/backend/backend_client.h"

namespace zq {

template <class T>
class ICOM_CallMethodOnServer {
 public:
  virtual ~ICOM_CallMethodOnServer() = default;
  virtual Promise<T>& Call(const std::string& methodToCall,
                           std::shared_ptr<Server::IServerRequest> parameters,
                           CallOptions showWaitingToServer) = 0;
};

// What every caller shares, whatever its response type.
class CloudScriptCalls {
 public:
  // A missing request becomes a new ServerRequest; the version is stamped on it.
  static std::shared_ptr<Server::IServerRequest> SetApplicationVersion(
      std::shared_ptr<Server::IServerRequest> parameters);
  // Where the compatible cloud-script revision is read (the server-data cache). Without a
  // source the revision is 0: the live one.
  static void SetCompatibleRevisionSource(std::function<int32_t()> source);
  static int32_t CompatibleRevision();
  // "http(HTTP:<code>) message(ERROR:<name> -- <message>) details(<key> [<values>] \n...)".
  static std::string PlayFabErrorToString(const PlayFabError& error);
  // Fills the execute-cloud-script request: name, argument, play-stream event and revision.
  static void FillRequest(sdk::backend::ExecuteCloudScriptRequest& request,
                          const std::string& functionName,
                          const Server::IServerRequest& parameters);
};

template <class... Ts>
class COM_CallMethodOnServer;

template <class TResponse>
class COM_CallMethodOnServer<TResponse> final : public Net_Base,
                                                public ICOM_CallMethodOnServer<TResponse> {
  static_assert(std::is_base_of_v<Server::IServerResponse, TResponse>,
                "cloud-script replies are server responses");

 public:
  Promise<TResponse>& Call(const std::string& methodToCall,
                           std::shared_ptr<Server::IServerRequest> parameters,
                           CallOptions showWaitingToServer) override {
    parameters = CloudScriptCalls::SetApplicationVersion(std::move(parameters));
    _methodCalled = methodToCall;
    _methodParams = parameters;
    _showWaitingToServerResponseScreen = showWaitingToServer != CallOptions::NoWaitingServerScreen;
    if (_showWaitingToServerResponseScreen) {
      if (auto screen = Containers::TryResolve<IWaitingScreen>()) {
        screen->ShowWaitingToServerScreen();
      }
    }
    if (UseTypeToRecycle()) {
      _promise.Finally(base::Callback<void()>(
          [this] { this->template DelayedRecycleAs<ICOM_CallMethodOnServer<TResponse>>(); }));
    } else {
      _promise.Finally(DelayedRecycle);
    }

    if (MethodCall(methodToCall).IsCheat() && !engine::Application::IsDebugBuild()) {
      _promise.ReportFail(ZqError(ZqErrorCode::ExecuteCloudScriptError,
                                  methodToCall + " is available only in development builds"));
      return _promise;
    }
    auto webRequestSystem = Containers::TryResolve<IWebRequestSystem>();
    auto client = Containers::TryResolve<sdk::backend::IBackendClient>();
    auto self = this->template Self<COM_CallMethodOnServer>();
    if (!webRequestSystem || !client || !self) {
      _promise.ReportFail(ZqError(ZqErrorCode::ExecuteCloudScriptError,
                                  "No backend connection to call " + methodToCall));
      return _promise;
    }

    auto request = ObjectPool::Get<ExecuteCloudScriptRequest>();
    CloudScriptCalls::FillRequest(*request, methodToCall, *parameters);
    RegisterRequest(request);

    const uint64_t generation = PoolGeneration();
    std::function<void(const sdk::backend::ExecuteCloudScriptResult&)> onSuccess =
        [self, generation](const sdk::backend::ExecuteCloudScriptResult& result) {
          if (self->IsServing(generation)) self->OnCallSuccess(result);
        };
    std::function<void(const PlayFabError&)> onError = [self, generation](const PlayFabError& e) {
      if (self->IsServing(generation)) self->OnCallFail(e);
    };
    webRequestSystem->Send(MakePlayfabRequestData<sdk::backend::ExecuteCloudScriptResult>(
                               client, &sdk::backend::IBackendClient::ExecuteCloudScript,
                               request->AsModel(), "ExecuteCloudScript"),
                           std::move(onSuccess), std::move(onError));
    return _promise;
  }

  bool ShowsWaitingScreen() const { return _showWaitingToServerResponseScreen; }

 private:
  void OnCallSuccess(const sdk::backend::ExecuteCloudScriptResult& result) {
    TResponse response{};
    ZqError error = CloudScriptReplyParser::Parse(result, response);
    if (!error.IsSuccess()) {
      _promise.ReportFail(std::move(error));
      return;
    }
    _promise.Fulfill(std::move(response));
  }

  void OnCallFail(const PlayFabError& error) {
    LoggerUtil::LogError(
        LoggerTags::Server,
        "Server Call Fail :: PlayFabError = " + CloudScriptCalls::PlayFabErrorToString(error) +
            " :: MethodCalled = " + _methodCalled +
            " :: Params = " + (_methodParams ? _methodParams->RecordToText() : std::string()));
    _promise.ReportFail(ZqError(ZqErrorCode::ExecuteCloudScriptError, error.ErrorReport(),
                                Server::EErrorCodes::UNKNOWN));
  }

  void OnRecycled() override {
    Net_Base::OnRecycled();
    _promise.Reset();
    _methodParams.reset();
    _methodCalled.clear();
    if (_showWaitingToServerResponseScreen) {
      _showWaitingToServerResponseScreen = false;
      if (auto screen = Containers::TryResolve<IWaitingScreen>()) {
        screen->HideWaitingToServerScreen();
      }
    }
  }

  Promise<TResponse> _promise;
  std::string _methodCalled;
  std::shared_ptr<Server::IServerRequest> _methodParams;
  bool _showWaitingToServerResponseScreen = false;
};

// The typed front: a request of its own type, forwarded to a pooled caller.
template <class TRequest, class TResponse>
class COM_CallMethodOnServer<TRequest, TResponse> final : public PoolableClass {
  static_assert(std::is_base_of_v<Server::IServerRequest, TRequest>,
                "cloud-script requests are server requests");

 public:
  Promise<TResponse>& Call(const MethodCall& methodCall, std::shared_ptr<TRequest> params,
                           CallOptions options) {
    if (!params) params = std::make_shared<TRequest>();
    CloudScriptCalls::SetApplicationVersion(params);
    _call = ObjectPool::Get<COM_CallMethodOnServer<TResponse>>();
    Promise<TResponse>& promise = _call->Call(methodCall.Name(), params, options);
    promise.Finally(DelayedRecycle);
    return promise;
  }

 private:
  // The forwarded caller recycles itself; this front only lets it go.
  void OnRecycled() override { _call.reset(); }

  std::shared_ptr<COM_CallMethodOnServer<TResponse>> _call;
};

}  // namespace zq
