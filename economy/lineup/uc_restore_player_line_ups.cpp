/*
 * Chains a server call into the repository's Setup and fulfils the promise only once both have
 * succeeded.
 */
#include "economy/lineup/uc_restore_player_line_ups.h"

#include "backend/cloudscript/com_call_method_on_server.h"
#include "backend/cloudscript/server_methods.h"
#include "backend/squad/r_player_line_up.h"
#include "economy/common/economy_fatal_error.h"
#include "records/startup_records.h"

namespace zq {

Promise<>& UC_RestorePlayerLineUps::GetPlayerLineUps() {
  // The reply can arrive after this object is gone; the line-ups are then still set up and only
  // the promise is skipped. The object must be owned by a shared_ptr, or weak stays empty and the
  // promise is never fulfilled.
  std::weak_ptr<UC_RestorePlayerLineUps> weak = weak_from_this();
  auto call = ObjectPool::Get<
      COM_CallMethodOnServer<Server::ServerRequest, Server::PlayerDataLineUpsErrorResponse>>();
  call->Call(ServerMethods::GetPlayerLineUps, nullptr, CallOptions::NoWaitingServerScreen)
      .OnSuccess([weak](const Server::PlayerDataLineUpsErrorResponse& reply) {
        ObjectPool::Get<R_PlayerLineUp>()
            ->Setup(reply.playerLineUps)
            .OnSuccess([weak] {
              if (auto self = weak.lock()) self->promise_.Fulfill();
            })
            .OnFail(&EconomyFatalError::Report);
      })
      .OnFail(&EconomyFatalError::Report);
  return promise_;
}

}  // namespace zq
