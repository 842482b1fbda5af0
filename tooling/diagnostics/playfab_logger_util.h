// PlayFabLoggerUtil: a developer's backend login for test scenes: the account of a fixed custom
// id under a title, made when it is missing, through the web request system.
//
//   PlayFabLoggerUtil login(webRequests, backendClient);
//   login.LogIn("T1", "dev-tester")->OnFail([](const ZqError& e) { Log(e.errorDetails); });
//
// Success fulfils the promise and nothing else (the session stays with the backend client and
// is never logged). A failure fails it with ZqError {PlayFabLoginFailed, <the backend's error
// message>}. An empty title or custom id is refused at once with the same code, before anything
// is sent. LogOut() does nothing.
#pragma once

#include <memory>
#include <string>

#include "frame/promise/promise.h"

namespace sdk::backend {
class IBackendClient;
}

namespace zq {

class IWebRequestSystem;

class PlayFabLoggerUtil {
 public:
  PlayFabLoggerUtil(IWebRequestSystem& webRequests,
                    std::shared_ptr<sdk::backend::IBackendClient> client)
      : webRequests_(webRequests), client_(std::move(client)) {}

  std::shared_ptr<Promise<>> LogIn(const std::string& titleId, const std::string& customUserId);
  void LogOut() {}

 private:
  IWebRequestSystem& webRequests_;
  std::shared_ptr<sdk::backend::IBackendClient> client_;
};

}  // namespace zq
