/*
 * Reports single card picks to the server and closes the box through a chain of steps: server
 * reply, catalog conversion, squad storage, caller's callback. Each step starts inside the success
 * handler of the one before it, so a failure at any point goes to the fatal error handler and the
 * later steps do not run.
 */
#include "economy/gacha/uc_end_boxed_gacha.h"

#include "backend/catalog/r_catalog.h"
#include "backend/cloudscript/com_call_method_on_server.h"
#include "backend/cloudscript/server_methods.h"
#include "backend/squad/r_player_units.h"
#include "economy/common/economy_fatal_error.h"
#include "records/gacha_records.h"

namespace zq {

void UC_RegisterBoxedGachaCardPullIndex::Register(
    int32_t position, std::function<void(const Server::ServerResponse&)> onSuccess) {
  // Recycling can be arranged before the call is even made, because the reply handler captures
  // only onSuccess and nothing of this object.
  DelayedRecycle();
  auto request = std::make_shared<Server::RegisterBoxedGachaCardPullIndexRequest>();
  request->index = position;
  auto call = ObjectPool::Get<COM_CallMethodOnServer<Server::RegisterBoxedGachaCardPullIndexRequest,
                                                     Server::ServerResponse>>();
  call->Call(ServerMethods::RegisterBoxedGachaCardPullIndex, request,
             CallOptions::NoWaitingServerScreen)
      .OnSuccess([onSuccess = std::move(onSuccess)](const Server::ServerResponse& reply) {
        if (onSuccess) onSuccess(reply);
      })
      .OnFail(&EconomyFatalError::Report);
}

void UC_EndBoxedGacha::EndBoxedGacha(std::function<void()> onSuccess) {
  auto call = ObjectPool::Get<
      COM_CallMethodOnServer<Server::ServerRequest, Server::EndBoxedGachaResponse>>();
  // Copied so that the nested handlers do not depend on this object while the replies are pending.
  auto claims = claims_;
  // The caller goes on once the granted units are stored, so that what it shows next (the
  // squad, the closing callback) already holds them; the waiting screen covers the wait.
  call->Call(ServerMethods::EndBoxedGacha, nullptr, CallOptions::ShowWaitingServerScreen)
      .OnSuccess([claims, onSuccess](const Server::EndBoxedGachaResponse& reply) {
        // Copied out of the reply, because the conversion's handler may run after this one has
        // returned and must not hold a reference into it.
        const std::vector<Server::Claim> pending = reply.pendingClaims.claims;
        ObjectPool::Get<R_Catalog>()
            ->GetUnits(reply.grantedUnits)
            .OnSuccess([claims, pending, onSuccess](const R_Catalog::Units& units) {
              R_Catalog::Units granted;
              for (const auto& unit : units) {
                // Null entries are left out: three converted units with one null among them store
                // two.
                if (unit) granted.push_back(unit);
              }
              // Added before the units are stored, so the claims are already with the manager when
              // onSuccess runs, and stay there even if storing the units fails.
              if (claims && !pending.empty()) claims->AddClaims(pending);
              // Called for an empty list too, since onSuccess hangs on its answer.
              ObjectPool::Get<R_PlayerUnits>()
                  ->SetUnits(granted)
                  .OnSuccess([onSuccess] {
                    if (onSuccess) onSuccess();
                  })
                  .OnFail(&EconomyFatalError::Report);
            })
            .OnFail(&EconomyFatalError::Report);
      })
      .OnFail(&EconomyFatalError::Report);
}

}  // namespace zq
