/*
 * Fetches the refill state from the server and hands the caller that one part of the reply,
 * storing nothing itself.
 */
#include "economy/energy/uc_get_updated_energy_refill_state.h"

#include "backend/cloudscript/com_call_method_on_server.h"
#include "backend/cloudscript/server_methods.h"
#include "economy/common/economy_fatal_error.h"

namespace zq {

void UC_GetUpdatedEnergyRefillState::GetState(
    std::function<void(const Server::EnergyRefillState&)> onCompleted) {
  auto call =
      ObjectPool::Get<COM_CallMethodOnServer<Server::GetUpdatedEnergyRefillStateRequest,
                                             Server::GetUpdatedEnergyRefillStateResponse>>();
  // The callback moves into the success handler because the reply may arrive after GetState has
  // returned. On failure only the fatal handler runs.
  call->Call(ServerMethods::GetEnergyRefillState, nullptr, CallOptions::ShowWaitingServerScreen)
      .OnSuccess([onCompleted = std::move(onCompleted)](
                     const Server::GetUpdatedEnergyRefillStateResponse& reply) {
        if (onCompleted) onCompleted(reply.EnergyRefillState);
      })
      .OnFail(&EconomyFatalError::Report);
}

}  // namespace zq
