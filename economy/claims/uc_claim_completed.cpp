/*
 * Completes claims locally first and lets the manager's answer decide whether the server hears of
 * it. Both methods follow the same path: ask the manager, then either finish at once or send a
 * request whose answer runs the callback.
 */
#include "economy/claims/uc_claim_completed.h"

#include "backend/cloudscript/com_call_method_on_server.h"
#include "backend/cloudscript/server_methods.h"
#include "records/tutorial_records.h"
#include "ui/manager/general_utils.h"

namespace zq {

void UC_ClaimCompleted::ClaimCompleted(const Server::Claim& claim, Callback callback) {
  // This call also removes the claim, so repeating it for the same claim gives false and sends no
  // second request.
  if (!manager_->ClaimCompleted(claim)) {
    // The overloads without a callback pass null, and calling an empty std::function would throw.
    if (callback) callback();
    return;
  }
  auto request = std::make_shared<Server::ClaimsCompletedRequest>();
  request->claimsCompleted = {claim};
  ObjectPool::Get<COM_CallMethodOnServer<Server::ClaimsCompletedResponse>>()
      ->Call(ServerMethods::ClaimsCompleted, request, CallOptions::NoWaitingServerScreen)
      .OnSuccess([callback](const Server::ClaimsCompletedResponse&) {
        if (callback) callback();
      })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
}

void UC_ClaimCompleted::GroupCompleted(const Server::ClaimGroup& group, Callback callback) {
  if (!manager_->GroupCompleted(group)) {
    if (callback) callback();
    return;
  }
  auto request = std::make_shared<Server::ClaimGroupCompletedRequest>();
  request->claimGroup = group;
  ObjectPool::Get<COM_CallMethodOnServer<Server::ClaimGroupCompletedResponse>>()
      ->Call(ServerMethods::ClaimGroupCompleted, request, CallOptions::NoWaitingServerScreen)
      .OnSuccess([callback](const Server::ClaimGroupCompletedResponse&) {
        if (callback) callback();
      })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
}

}  // namespace zq
