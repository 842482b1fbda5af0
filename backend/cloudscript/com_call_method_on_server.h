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
// back to the pool, which hides the overlay it showed. Each call sends a request of its own:
// nothing of an earlier call (its function, argument or revision) goes out with a later one.
//
// The developer functions ("Cheat_...") fail at once outside development builds.
//
// The typed front COM_CallMethodOnServer<TRequest, TResponse> takes a request of its own type
// and forwards to a pooled COM_CallMethodOnServer<TResponse>.
//
// Only the reading of the reply depends on the response type; the rest of a call is
// CloudScriptCalls', compiled once, so this header names the transport and the backend client
// only by declaration.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "backend/cloudscript/call_options.h"
#include "backend/cloudscript/cloud_script_reply_parser.h"
#include "backend/cloudscript/method_call.h"
#include "backend/cloudscript/net_base.h"
#include "frame/pool/object_pool.h"
#include "frame/promise/promise.h"
#include "records/server_base.h"

namespace sdk::backend {
struct Error;
struct ExecuteCloudScriptRequest;
struct ExecuteCloudScriptResult;
}  // namespace sdk::backend

namespace zq {

template <class T>
class ICOM_CallMethodOnServer {
 public:
  virtual ~ICOM_CallMethodOnServer() = default;
  virtual Promise<T>& Call(const std::string& methodToCall,
                           std::shared_ptr<Server::IServerRequest> parameters,
                           CallOptions showWaitingToServer) = 0;
};

// What every caller shares, whatever its response type: the steps of a call up to the reply.
class CloudScriptCalls : public Net_Base {
 public:
  // A missing request becomes a new ServerRequest; the version is stamped on it.
  static std::shared_ptr<Server::IServerRequest> SetApplicationVersion(
      std::shared_ptr<Server::IServerRequest> parameters);
  // Where the compatible cloud-script revision is read (the server-data cache). Without a
  // source the revision is 0: the live one.
  static void SetCompatibleRevisionSource(std::function<int32_t()> source);
  static int32_t CompatibleRevision();
  // "http(HTTP:<code>) message(ERROR:<name> -- <message>) details(<key> [<values>] \n...)".
  static std::string PlayFabErrorToString(const sdk::backend::Error& error);
  // Fills the execute-cloud-script request: name, argument, play-stream event and revision.
  static void FillRequest(sdk::backend::ExecuteCloudScriptRequest& request,
                          const std::string& functionName,
                          const Server::IServerRequest& parameters);

  // Whether the current call showed the waiting overlay.
  bool ShowsWaitingScreen() const { return _showWaitingToServerResponseScreen; }

 protected:
  // Stamps the version, shows the overlay when asked, and sends the call; its reply reaches
  // OnCallSuccess, every failure ReportCallFail (at once when the call cannot be made).
  void StartCall(const std::string& methodToCall,
                 std::shared_ptr<Server::IServerRequest> parameters, CallOptions options);
  virtual void OnCallSuccess(const sdk::backend::ExecuteCloudScriptResult& result) = 0;
  virtual void ReportCallFail(ZqError error) = 0;
  // Hides the overlay this call showed and forgets the call. Subclasses call it from theirs.
  void OnRecycled() override;

 private:
  void OnCallFail(const sdk::backend::Error& error);

  std::string _methodCalled;
  std::shared_ptr<Server::IServerRequest> _methodParams;
  bool _showWaitingToServerResponseScreen = false;
};

template <class... Ts>
class COM_CallMethodOnServer;

template <class TResponse>
class COM_CallMethodOnServer<TResponse> final : public CloudScriptCalls,
                                                public ICOM_CallMethodOnServer<TResponse> {
  static_assert(std::is_base_of_v<Server::IServerResponse, TResponse>,
                "cloud-script replies are server responses");

 public:
  Promise<TResponse>& Call(const std::string& methodToCall,
                           std::shared_ptr<Server::IServerRequest> parameters,
                           CallOptions showWaitingToServer) override {
    if (UseTypeToRecycle()) {
      _promise.Finally(base::Callback<void()>(
          [this] { this->template DelayedRecycleAs<ICOM_CallMethodOnServer<TResponse>>(); }));
    } else {
      _promise.Finally(DelayedRecycle);
    }
    StartCall(methodToCall, std::move(parameters), showWaitingToServer);
    return _promise;
  }

 private:
  void OnCallSuccess(const sdk::backend::ExecuteCloudScriptResult& result) override {
    TResponse response{};
    ZqError error = CloudScriptReplyParser::Parse(result, response);
    if (!error.IsSuccess()) {
      _promise.ReportFail(std::move(error));
      return;
    }
    _promise.Fulfill(std::move(response));
  }

  void ReportCallFail(ZqError error) override { _promise.ReportFail(std::move(error)); }

  void OnRecycled() override {
    CloudScriptCalls::OnRecycled();
    _promise.Reset();
  }

  Promise<TResponse> _promise;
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
    // The front stays alive until the call has settled, even when its borrower lets it go at
    // once; then it goes back to the pool.
    promise.Finally(base::Callback<void()>(
        [self = Self<COM_CallMethodOnServer>()] { self->DelayedRecycle(); }));
    return promise;
  }

 private:
  // The forwarded caller recycles itself; this front only lets it go.
  void OnRecycled() override { _call.reset(); }

  std::shared_ptr<COM_CallMethodOnServer<TResponse>> _call;
};

}  // namespace zq
