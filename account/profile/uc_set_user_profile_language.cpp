/*
 * Sends the player's language to the server and runs the caller's callback once the server accepts
 * it. The callback waits in a field while the call is under way, and the reply handler reaches it
 * through a shared pointer to the use case. The object must therefore be owned by a shared_ptr, as
 * shared_from_this throws otherwise.
 */
#include "account/profile/uc_set_user_profile_language.h"

#include "backend/cloudscript/com_call_method_on_server.h"
#include "backend/cloudscript/server_methods.h"
#include "records/tutorial_records.h"
#include "ui/manager/general_utils.h"

namespace zq {

void UC_SetUserProfileLanguage::SetLanguage(const std::string& newLanguage,
                                            std::function<void()> onSuccess) {
  _onSuccessCallback = std::move(onSuccess);
  auto request = std::make_shared<Server::SetProfileLanguageRequest>();
  request->Language = newLanguage;
  using Caller =
      COM_CallMethodOnServer<Server::SetProfileLanguageRequest, Server::SetProfileLanguageResponse>;
  // Without a pool adapter the call object comes from the global pool.
  auto call = _poolAdapter ? _poolAdapter->Get<Caller>() : ObjectPool::Get<Caller>();
  // The use case stays alive until the answer came.
  auto self = shared_from_this();
  call->Call(ServerMethods::SetProfileLanguage, request, CallOptions::NoWaitingServerScreen)
      .OnSuccess(
          [self](const Server::SetProfileLanguageResponse&) { self->LaunchOnSuccessCallback(); })
      .OnFail(GeneralUtils::DefaultFatalErrorHandler);
}

// An empty callback is allowed: callers with nothing to do afterwards pass nullptr.
void UC_SetUserProfileLanguage::LaunchOnSuccessCallback() {
  if (_onSuccessCallback) _onSuccessCallback();
}

}  // namespace zq
