/*
 * Sells a batch of units all or nothing: one loop checks each unit and adds up the prices, and
 * only a batch that passes in full is sent and removed. The server's answer is not waited for, so
 * the promise rests on the local removal alone.
 */
#include "economy/unit_progression/uc_sell_unit.h"

#include <set>

#include "backend/cloudscript/com_call_method_on_server.h"
#include "backend/cloudscript/server_methods.h"
#include "backend/squad/ds_cache_player_line_up.h"
#include "backend/squad/ds_cache_player_units.h"
#include "economy/common/economy_fatal_error.h"
#include "frame/locator/unique_instance_locator.h"
#include "match/engine/balancing/formulas_manager.h"
#include "records/match_records.h"

namespace zq {

namespace {
// Searches both the general and the league line-ups. A league entry can be present without a
// line-up, hence its second null test.
bool InAnyLineUp(const Unit& unit) {
  auto lineUps = UniqueInstanceLocator::GetClass<DS_Cache_PlayerLineUp>();
  for (const auto& lineUp : lineUps->GetAllLineUps()) {
    if (lineUp && lineUp->ContainsUnit(&unit)) return true;
  }
  for (const auto& league : lineUps->AllGetLeagueLineUp()) {
    if (league && league->LineUp && league->LineUp->ContainsUnit(&unit)) return true;
  }
  return false;
}
}  // namespace

Promise<Server::Currency>& UC_SellUnit::SellUnits(
    const std::vector<std::shared_ptr<Unit>>& pUnitsToSell) {
  _promise.Finally(DelayedRecycle);
  auto squad = UniqueInstanceLocator::GetClass<DS_Cache_PlayerUnits>();
  _instanceIds.clear();
  std::set<std::string> seen;
  int64_t earned = 0;
  for (const auto& unit : pUnitsToSell) {
    std::shared_ptr<Unit> stored;
    // The null test must come first, as the others dereference the unit. The insert answers false
    // for an id already seen, so a batch of A, B, A fails at its third entry.
    if (!unit || !squad->GetUnit(unit->instanceId, stored).IsSuccess() ||
        !seen.insert(unit->instanceId).second || InAnyLineUp(*unit)) {
      _promise.ReportFail(ZqError(ZqErrorCode::RemovingSquadUnitsFailed,
                                  "Unit cannot be sold: " + (unit ? unit->instanceId : "")));
      return _promise;
    }
    _instanceIds.push_back(unit->instanceId);
    // Priced from the squad's stored unit, since the caller's object may hold other values.
    earned += FormulasManager::CalculateUnitSellPrice(*stored);
  }
  auto request = std::make_shared<Server::SellUnitRequest>();
  request->instanceIds = _instanceIds;
  auto call =
      ObjectPool::Get<COM_CallMethodOnServer<Server::SellUnitRequest, Server::ServerResponse>>();
  call->Call(ServerMethods::SellUnit, request, CallOptions::NoWaitingServerScreen)
      .OnFail(&EconomyFatalError::Report);
  // The sum is kept in 64 bits and capped here because the amount has 32: a total of 3,000,000,000
  // is returned as 2,147,483,647.
  const Server::Currency credits{"CR",
                                 earned > INT32_MAX ? INT32_MAX : static_cast<int32_t>(earned)};
  if (ZqError removed = squad->RemoveUnits(_instanceIds); !removed.IsSuccess()) {
    EconomyFatalError::Report(removed);
    return _promise;
  }
  _promise.Fulfill(credits);
  return _promise;
}

void UC_SellUnit::OnRecycled() {
  _promise.Reset();
  _instanceIds.clear();
}

}  // namespace zq
