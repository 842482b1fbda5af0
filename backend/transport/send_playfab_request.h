// SendPlayfabRequest: sends one operation of the backend client through the web request system.
//
//   SendPlayfabRequest(*webRequests,
//       MakePlayfabRequestData<sdk::backend::LoginResult>(client,
//           &sdk::backend::IBackendClient::LoginWithCustomID, request, "LoginWithCustomID"),
//       [](const sdk::backend::LoginResult& login) { ... },
//       [](const PlayFabError& error) { ... });
//
// Exactly one of the callbacks runs, once, unless the retries of the service-unavailable
// answer run out or the game restarts first.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>

#include "backend/transport/i_web_request_system.h"
#include "backend/transport/playfab_request.h"

namespace zq {

template <class TRequest, class TResult>
void SendPlayfabRequest(IWebRequestSystem& webRequests,
                        PlayfabRequestData<TRequest, TResult> requestData,
                        std::type_identity_t<std::function<void(const TResult&)>> onSuccess,
                        std::function<void(const PlayFabError&)> onError) {
  webRequests.Send(std::make_shared<PlayfabRequest<TRequest, TResult>>(
      std::move(requestData), std::move(onSuccess), std::move(onError)));
}

}  // namespace zq
