// HttpRequest<T>: sends one plain HTTP request (RequestData) on the engine's HTTP transport and
// reads the answer with the request's response parser into T.
//
// Outcome, for each attempt:
//   network failure (no answer, refused, timed out)  onError(id, true, "<error>: <body>")
//   HTTP error status                                 onError(id, false, "<error>: <body>")
//   an answer the parser cannot read as T            onError(id, false, "<reason>: <body>")
//   otherwise                                         onSuccess(id, value)
// Every attempt has a time-out, so a stalled request ends as a network failure.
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
  using SuccessFn = std::function<void(uint32_t, const T&)>;
  using ErrorFn = std::function<void(uint32_t, bool, const std::string&)>;

  HttpRequest(uint32_t id, std::shared_ptr<const RequestData> requestData,
              engine::IHttpTransport& transport, double timeoutSeconds, SuccessFn onSuccess,
              ErrorFn onError)
      : _id(id),
        _requestData(std::move(requestData)),
        _onSuccess(std::move(onSuccess)),
        _onError(std::move(onError)),
        transport_(transport),
        timeoutSeconds_(timeoutSeconds) {}

  void Send() override {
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
        transport_.Defer([weak, text] {
          if (auto self = std::static_pointer_cast<HttpRequest>(weak.lock())) {
            self->_onError(self->_id, false, text);
          }
        });
        return;
      }
    }
    request.url = _requestData->Url();
    for (const auto& [key, value] : _requestData->Headers())
      request.headers.emplace_back(key, value);
    request.timeoutSeconds = timeoutSeconds_;
    std::weak_ptr<BaseRequest> weak = weak_from_this();
    inFlight_ = transport_.Send(std::move(request), [weak](const engine::HttpResponse& response) {
      if (auto self = std::static_pointer_cast<HttpRequest>(weak.lock())) self->OnDone(response);
    });
  }

  void Cancel() override {
    if (inFlight_ != 0) transport_.Cancel(inFlight_);
    inFlight_ = 0;
  }

  std::string ToString() const override {
    return "Id: " + std::to_string(_id) + ", RequestData: " + _requestData->ToString() +
           ", OnSuccess: set, OnError: set";
  }

 private:
  void OnDone(const engine::HttpResponse& response) {
    inFlight_ = 0;
    if (response.IsNetworkError() || !response.Succeeded()) {
      _onError(_id, response.IsNetworkError(), response.error + ": " + response.body);
      return;
    }
    ResponseParseResult<T> parsed =
        _requestData->GetResponseParser().template Parse<T>(response.body);
    if (!parsed.Ok()) {
      _onError(_id, false, parsed.Error() + ": " + response.body);
      return;
    }
    _onSuccess(_id, parsed.value);
  }

  uint32_t _id;
  std::shared_ptr<const RequestData> _requestData;
  SuccessFn _onSuccess;
  ErrorFn _onError;
  engine::IHttpTransport& transport_;
  double timeoutSeconds_;
  engine::HttpRequestId inFlight_ = 0;
};

}  // namespace zq
