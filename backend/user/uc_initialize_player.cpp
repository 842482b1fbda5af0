/*
 * Makes one server call and passes its outcome on to the use case's own promise, updating the
 * cached player on success.
 */
#include "backend/user/uc_initialize_player.h"

#include "backend/cloudscript/com_call_method_on_server.h"
#include "backend/cloudscript/server_methods.h"
#include "backend/user/r_user_data.h"
#include "records/record.h"

namespace zq {

Promise<>& UC_InitializePlayer::InitializePlayer() {
  initializePlayerPromise.Finally(DelayedRecycle);
  const uint64_t generation = PoolGeneration();
  auto self = Self<UC_InitializePlayer>();
  ObjectPool::Get<COM_CallMethodOnServer<Server::ServerResponse>>()
      ->Call(ServerMethods::InitializePlayer, nullptr, CallOptions::NoWaitingServerScreen)
      .OnSuccess([self, generation](const Server::ServerResponse&) {
        // An answer for an earlier hand-out is dropped whole: neither the cached flag nor the
        // promise changes.
        if (!self || !self->IsServing(generation)) return;
        // The flag is set before fulfilling, so success handlers already see an initialised
        // player.
        ObjectPool::Get<R_UserData>()->UpdateIsInitialized(true);
        self->initializePlayerPromise.Fulfill();
      })
      .OnFail([self, generation](const ZqError& error) {
        if (self && self->IsServing(generation)) self->initializePlayerPromise.ReportFail(error);
      });
  return initializePlayerPromise;
}

}  // namespace zq
