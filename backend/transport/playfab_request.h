// PlayfabRequestData and PlayfabRequest: one operation of the backend client
// (sdk::backend::IBackendClient) sent through the web request system.
//
//   auto data = MakePlayfabRequestData<sdk::backend::ExecuteCloudScriptResult>(
//       client, &sdk::backend::IBackendClient::ExecuteCloudScript, request, "ExecuteCloudScript");
//   SendPlayfabRequest(webRequestSystem, std::move(data), onResult, onError);  //
//   send_playfab_request.h
//
// Only the backend's service-unavailable code (1123) counts as a network failure and is
// retried; every other error, the client's own connection errors included, reaches the
// caller's error callback.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "backend/transport/base_request.h"
#include "platform/sdk/backend/backend_client.h"

namespace zq {

using PlayFabError = sdk::backend::Error;

// The backend's code for "service unavailable": the one SDK error that is retried.
inline constexpr int32_t kServiceUnavailableErrorCode =
    sdk::backend::ErrorCodes::ServiceUnavailable;

template <class TRequest, class TResult>
struct PlayfabRequestData {
  using Action = std::function<void(const TRequest&, sdk::backend::ResultCallback<TResult>,
                                    sdk::backend::ErrorCallback)>;

  // The request model, as it was when the call was made (a retry sends the same).
  TRequest Request;
  Action PlayfabAction;
  // The operation's name, for log lines.
  std::string ActionName;

  // "Request: {0}, PlayfabAction: {1}", secrets redacted.
  std::string ToString() const {
    std::string request = "?";
    if constexpr (requires { sdk::backend::ToJson(Request); }) {
      request = sdk::backend::RedactSecrets(sdk::backend::ToJson(Request))
                    .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }
    return "Request: " + request + ", PlayfabAction: " + ActionName;
  }
};

// Binds an operation of the client; the client must stay alive while requests use it.
template <class TResult, class TRequest>
PlayfabRequestData<TRequest, TResult> MakePlayfabRequestData(
    std::shared_ptr<sdk::backend::IBackendClient> client,
    void (sdk::backend::IBackendClient::*operation)(const TRequest&,
                                                    sdk::backend::ResultCallback<TResult>,
                                                    sdk::backend::ErrorCallback),
    TRequest request, std::string actionName) {
  PlayfabRequestData<TRequest, TResult> data;
  data.Request = std::move(request);
  data.ActionName = std::move(actionName);
  // Held weakly: a request still pending must not keep the client (and what owns it) alive.
  std::weak_ptr<sdk::backend::IBackendClient> weak = client;
  data.PlayfabAction = [weak, operation](const TRequest& r,
                                         sdk::backend::ResultCallback<TResult> onSuccess,
                                         sdk::backend::ErrorCallback onError) {
    std::shared_ptr<sdk::backend::IBackendClient> alive = weak.lock();
    if (!alive) {
      if (onError) {
        onError(sdk::backend::Error::Make(sdk::backend::ErrorCodes::ConnectionError,
                                          "ConnectionError", "The backend client is gone"));
      }
      return;
    }
    ((*alive).*operation)(r, std::move(onSuccess), std::move(onError));
  };
  return data;
}

template <class TRequest, class TResult>
class PlayfabRequest final : public BaseRequest {
 public:
  using SuccessFn = std::function<void(const TResult&)>;
  using ErrorFn = std::function<void(const PlayFabError&)>;

  PlayfabRequest(PlayfabRequestData<TRequest, TResult> requestData, SuccessFn onSuccess,
                 ErrorFn onError)
      : _requestData(std::move(requestData)),
        _onSuccess(std::move(onSuccess)),
        _onError(std::move(onError)) {}

  void Send() override {
    if (!_requestData.PlayfabAction) {
      Fail(PlayFabError::Make(sdk::backend::ErrorCodes::InvalidParams, "InvalidParams",
                              "No backend operation to call"));
      return;
    }
    std::weak_ptr<BaseRequest> weak = weak_from_this();
    const uint64_t attempt = ++attempt_;
    _requestData.PlayfabAction(
        _requestData.Request,
        [weak, attempt](const TResult& result) {
          auto self = std::static_pointer_cast<PlayfabRequest>(weak.lock());
          if (!self || self->attempt_ != attempt) return;
          if (self->Settle(Outcome::Success()) && self->_onSuccess) self->_onSuccess(result);
        },
        [weak, attempt](const PlayFabError& error) {
          auto self = std::static_pointer_cast<PlayfabRequest>(weak.lock());
          if (self && self->attempt_ == attempt) self->Fail(error);
        });
  }

  // The client cannot take a call back; its late answer is ignored.
  void Cancel() override { ++attempt_; }

  std::string ToString() const override {
    return "Id: " + std::to_string(Id()) + ", RequestData: " + _requestData.ToString() +
           ", OnSuccess: " + (_onSuccess ? "set" : "none") +
           ", OnError: " + (_onError ? "set" : "none");
  }

 private:
  void Fail(const PlayFabError& error) {
    const bool isNetworkError = error.ErrorCode == kServiceUnavailableErrorCode;
    if (Settle(Outcome::Failure(isNetworkError, error.ToString())) && _onError) _onError(error);
  }

  PlayfabRequestData<TRequest, TResult> _requestData;
  SuccessFn _onSuccess;
  ErrorFn _onError;
  uint64_t attempt_ = 0;
};

}  // namespace zq
