// SendHttpRequest<T>: sends one plain HTTP request through the web request system and reads its
// answer as T with the request's response parser.
//
//   SendHttpRequest<GuestResponse>(*webRequests, requestData,
//       [](const GuestResponse& guest) { ... }, [](const std::string& error) { ... });
//
// Exactly one of the callbacks runs, once, unless the network retries run out (then neither:
// the connection-error popup takes over) or the game restarts first.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "backend/transport/http_request.h"
#include "backend/transport/i_web_request_system.h"

namespace zq {

template <class T>
void SendHttpRequest(IWebRequestSystem& webRequests, std::shared_ptr<const RequestData> requestData,
                     std::type_identity_t<std::function<void(const T&)>> onSuccess,
                     std::function<void(const std::string&)> onError) {
  webRequests.Send(std::make_shared<HttpRequest<T>>(std::move(requestData), std::move(onSuccess),
                                                    std::move(onError)));
}

}  // namespace zq
