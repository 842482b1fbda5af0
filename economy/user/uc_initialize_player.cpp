/*
 * Sends one server call and settles the promise from its answer, touching the user data only on
 * success.
 */
#include "economy/user/uc_initialize_player.h"

#include "backend/cloudscript/com_call_method_on_server.h"
#include "backend/cloudscript/server_methods.h"
#include "backend/user/r_user_data.h"
#include "frame/pool/object_pool.h"

namespace zq {

Promise<>& UC_InitializePlayer::InitializePlayer() {
  // The callbacks hold self because the answer can arrive after this method has returned.
  auto self = Self<UC_InitializePlayer>();
  promise_.Finally(DelayedRecycle);
  ObjectPool::Get<COM_CallMethodOnServer<Server::ServerResponse>>()
      ->Call(ServerMethods::InitializePlayer, nullptr, CallOptions::NoWaitingServerScreen)
      .OnSuccess([self](const Server::ServerResponse&) {
        // Comes before Fulfill, so the update has been requested by the time the promise's
        // handlers run.
        ObjectPool::Get<R_UserData>()->UpdateIsInitialized(true);
        self->promise_.Fulfill();
      })
      .OnFail([self](const ZqError& error) { self->promise_.ReportFail(error); });
  return promise_;
}

}  // namespace zq
