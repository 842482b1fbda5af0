/*
 * Logs in to PlayFab with a custom id and reports the outcome through a promise, which the
 * request's success or error callback settles. The login result itself is dropped, so callers
 * learn only whether it worked.
 */
#include "tooling/diagnostics/playfab_logger_util.h"

#include <functional>

#include "backend/transport/playfab_request.h"
#include "backend/transport/send_playfab_request.h"
#include "platform/sdk/backend/backend_client.h"

namespace zq {

std::shared_ptr<Promise<>> PlayFabLoggerUtil::LogIn(const std::string& titleId,
                                                    const std::string& customUserId) {
  auto promise = std::make_shared<Promise<>>();
  // Missing input sends no request; the caller gets a promise that has already failed, not an
  // exception.
  if (titleId.empty() || customUserId.empty() || !client_) {
    promise->ReportFail(ZqError(ZqErrorCode::PlayFabLoginFailed,
                                "A test login needs a title id, a custom id and a backend."));
    return promise;
  }
  sdk::backend::LoginWithCustomIDRequest request;
  request.TitleId = titleId;
  request.CustomId = customUserId;
  // PlayFab creates an account for a custom id it does not know, so a mistyped id logs in to a new
  // account instead of failing.
  request.CreateAccount = true;
  SendPlayfabRequest(
      webRequests_,
      MakePlayfabRequestData<sdk::backend::LoginResult>(
          client_, &sdk::backend::IBackendClient::LoginWithCustomID, std::move(request),
          "LoginWithCustomID"),
      std::function<void(const sdk::backend::LoginResult&)>(
          [promise](const sdk::backend::LoginResult&) { promise->Fulfill(); }),
      std::function<void(const PlayFabError&)>([promise](const PlayFabError& e) {
        promise->ReportFail(ZqError(ZqErrorCode::PlayFabLoginFailed, e.ErrorMessage));
      }));
  return promise;
}

}  // namespace zq
