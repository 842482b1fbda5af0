// HttpRequest<T>: sends one plain HTTP request (RequestData) on the engine's HTTP transport and
// reads the answer with the request's response parser into T. Sent with SendHttpRequest
// (backend/transport/send_http_request.h).
//
// Outcome, for each attempt:
//   network failure (no answer, refused, timed out)  network failure "<error>: <body>" (retried)
//   HTTP error status                                 onError("<error>: <body>")
//   an answer the parser cannot read as T            onError("<reason>: <body>")
//   a method the request cannot send                 onError("_requestData.MethodType <n>")
//   otherwise                                         onSuccess(value)
// Every attempt has the system's time-out, so a stalled request ends as a network failure.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "backend/transport/base_request.h"
#include "backend/transport/request_data.h"
#include "platform/engine/http/http_transport.h"

namespace zq {

template <class T>
class HttpRequest final : public BaseRequest {
 public:
  using SuccessFn = std::function<void(const T&)>;
  using ErrorFn = std::function<void(const std::string&)>;

  HttpRequest(std::shared_ptr<const RequestData> requestData, SuccessFn onSuccess, ErrorFn onError)
      : _requestData(std::move(requestData)),
        _onSuccess(std::move(onSuccess)),
        _onError(std::move(onError)) {}

  void Send() override {
    engine::IHttpTransport* transport = Transport();
    if (transport == nullptr || !_requestData) return;  // never sent through a system
    engine::HttpRequest request;
    switch (_requestData->MethodType()) {
      case RequestData::MethodTypes::Post:
        request.method = engine::HttpMethod::Post;
        request.body = _requestData->ParsedBody();
        break;
      case RequestData::MethodTypes::Get:
        request.method = engine::HttpMethod::Get;
        break;
      case RequestData::MethodTypes::Put:
        request.method = engine::HttpMethod::Put;
        request.body = _requestData->ParsedBody();
        break;
      default: {
        // Not a network failure: reported once, never retried.
        const std::string text = "_requestData.MethodType " +
                                 std::to_string(static_cast<int32_t>(_requestData->MethodType()));
        std::weak_ptr<BaseRequest> weak = weak_from_this();
        transport->Defer([weak, text] {
          if (auto self = std::static_pointer_cast<HttpRequest>(weak.lock())) {
            self->Fail(false, text);
          }
        });
        return;
      }
    }
    request.url = _requestData->Url();
    for (const auto& [key, value] : _requestData->Headers())
      request.headers.emplace_back(key, value);
    request.timeoutSeconds = HttpTimeoutSeconds();
    std::weak_ptr<BaseRequest> weak = weak_from_this();
    inFlight_ = transport->Send(std::move(request), [weak](const engine::HttpResponse& response) {
      if (auto self = std::static_pointer_cast<HttpRequest>(weak.lock())) self->OnDone(response);
    });
  }

  void Cancel() override {
    if (inFlight_ != 0 && Transport() != nullptr) Transport()->Cancel(inFlight_);
    inFlight_ = 0;
  }

  std::string ToString() const override {
    return "Id: " + std::to_string(Id()) + ", RequestData: " + RequestDataText() +
           ", OnSuccess: " + (_onSuccess ? "set" : "none") +
           ", OnError: " + (_onError ? "set" : "none");
  }

  std::string RequestDataText() const override {
    return _requestData ? _requestData->ToString() : std::string();
  }

 private:
  void OnDone(const engine::HttpResponse& response) {
    inFlight_ = 0;
    if (response.IsNetworkError() || !response.Succeeded()) {
      Fail(response.IsNetworkError(), response.error + ": " + response.body);
      return;
    }
    ResponseParseResult<T> parsed =
        _requestData->GetResponseParser().template Parse<T>(response.body);
    if (!parsed.Ok()) {
      Fail(false, parsed.Error() + ": " + response.body);
      return;
    }
    if (Settle(Outcome::Success()) && _onSuccess) _onSuccess(parsed.value);
  }

  void Fail(bool isNetworkError, const std::string& text) {
    if (Settle(Outcome::Failure(isNetworkError, text)) && _onError) _onError(text);
  }

  std::shared_ptr<const RequestData> _requestData;
  SuccessFn _onSuccess;
  ErrorFn _onError;
  engine::HttpRequestId inFlight_ = 0;
};

}  // namespace zq
