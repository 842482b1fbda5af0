/*
 * Buys energy in two chained steps: the server call, then a local debit of the cost named in the
 * reply. Completion hangs on the second step, so the caller learns the new energy balance only
 * after the price has left the local one. The energy balance itself is not written here.
 */
#include "economy/energy/uc_energy_refill_with_currency.h"

#include "backend/cloudscript/com_call_method_on_server.h"
#include "backend/cloudscript/server_methods.h"
#include "economy/common/economy_fatal_error.h"
#include "economy/currencies/uc_modify_currency.h"
#include "records/energy_records.h"

namespace zq {

void UC_EnergyRefillWithCurrency::Refill(std::function<void(const Server::Currency&)> onCompleted) {
  auto call = ObjectPool::Get<COM_CallMethodOnServer<Server::EnergyRefillWithCurrencyRequest,
                                                     Server::EnergyRefillWithCurrencyResponse>>();
  call->Call(ServerMethods::EnergyRefillWithCurrency, nullptr, CallOptions::ShowWaitingServerScreen)
      .OnSuccess([onCompleted = std::move(onCompleted)](
                     const Server::EnergyRefillWithCurrencyResponse& reply) {
        // Copied out, since the debit's handler may run when the reply is no longer there.
        const Server::Currency energy = reply.currentEnergy;
        // UC_ModifyCurrency adds its amount, hence the minus sign: a cost of 50 is passed as -50.
        ObjectPool::Get<UC_ModifyCurrency>()
            ->ModifyCurrency(reply.cost.Id, -reply.cost.Amount, false)
            .OnSuccess([onCompleted, energy](const int32_t&) {
              if (onCompleted) onCompleted(energy);
            })
            .OnFail(&EconomyFatalError::Report);
      })
      .OnFail(&EconomyFatalError::Report);
}

}  // namespace zq
