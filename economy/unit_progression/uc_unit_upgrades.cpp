/*
 * Improves units with sacrifices, promotes them with one sacrifice and ranks them up. Each upgrade
 * has a preview, which stores, debits and sends nothing, and an apply method. Applying follows one
 * order: check ownership, work out the costs, change the unit, store it in squad and line-ups,
 * remove sacrifices, debit, send. The server's answer is not waited for; the caller gets the local
 * result, and a failed call goes to the fatal error handler.
 */
#include "economy/unit_progression/uc_unit_upgrades.h"

#include <set>

#include "backend/cloudscript/com_call_method_on_server.h"
#include "backend/cloudscript/server_methods.h"
#include "backend/squad/ds_cache_player_line_up.h"
#include "backend/squad/ds_cache_player_units.h"
#include "backend/user/r_user_data.h"
#include "economy/common/economy_fatal_error.h"
#include "economy/currencies/uc_modify_currency.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "match/engine/balancing/formulas_manager.h"
#include "records/match_records.h"

namespace zq {

namespace {

std::shared_ptr<DS_Cache_PlayerUnits> SquadCache() {
  return UniqueInstanceLocator::GetClass<DS_Cache_PlayerUnits>();
}

// Success when the main unit and every sacrifice are in the squad, each named once and the main
// unit not among its sacrifices.
ZqError CheckOwned(const std::shared_ptr<Unit>& main,
                   const std::vector<std::shared_ptr<Unit>>& fused, ZqErrorCode code) {
  std::shared_ptr<Unit> stored;
  // A missing main unit answers SettingSquadUnitsFailed whatever the upgrade; the code passed in
  // is used only for faults among the sacrifices.
  if (!main || !SquadCache()->GetUnit(main->instanceId, stored).IsSuccess()) {
    return ZqError(
        ZqErrorCode::SettingSquadUnitsFailed,
        "UpdateUnit :: Unit was not found in Squad. :: " + (main ? main->instanceId : ""));
  }
  // Catches repeats: with sacrifices B, C, B the third entry fails, so no unit counts twice
  // towards the upgrade.
  std::set<std::string> seen;
  for (const auto& unit : fused) {
    if (!unit || !SquadCache()->GetUnit(unit->instanceId, stored).IsSuccess()) {
      return ZqError(code, "Sacrificed unit not in squad: " + (unit ? unit->instanceId : ""));
    }
    if (unit->instanceId == main->instanceId) {
      return ZqError(code, "Unit sacrificed to itself: " + unit->instanceId);
    }
    if (!seen.insert(unit->instanceId).second) {
      return ZqError(code, "Unit sacrificed twice: " + unit->instanceId);
    }
  }
  return ZqError::Success;
}

// The stored squad unit after taking the values of `unit`, and every line-up updated.
std::shared_ptr<Unit> StoreUnit(const std::shared_ptr<Unit>& unit) {
  std::shared_ptr<Unit> stored;
  ZqError status = SquadCache()->UpdateUnit(unit, stored);
  // The error is reported here, and null tells the apply methods to stop before they remove, debit
  // or send anything.
  if (!status.IsSuccess() || !stored) {
    EconomyFatalError::Report(status);
    return nullptr;
  }
  // The line-ups take their values from the stored unit, not from the argument, so they agree with
  // the squad.
  UniqueInstanceLocator::GetClass<DS_Cache_PlayerLineUp>()->UpdateUnitInLineUps(*stored);
  return stored;
}

// Takes a cost as a positive number and negates it, so 250 becomes a change of -250. Zero or less
// makes no currency call, which also keeps a negative cost from adding to the balance.
void Debit(const std::string& currency, int32_t amount) {
  if (amount <= 0) return;
  // Not observed: the upgrade boxes check the balances before an apply call.
  ObjectPool::Get<UC_ModifyCurrency>()->ModifyCurrency(currency, -amount, false);
}

// Serves the requests whose reply is not read. ImproveUnit makes its own call because it needs
// data from the answer.
template <class Request>
void Send(const MethodCall& method, std::shared_ptr<Request> request) {
  auto call = ObjectPool::Get<COM_CallMethodOnServer<Request, Server::ServerResponse>>();
  call->Call(method, std::move(request), CallOptions::NoWaitingServerScreen)
      .OnFail(&EconomyFatalError::Report);
}

// Feeds the improve cost formula. Preview and apply both read it afresh, so they agree on the cost
// only while the flag stays the same between them.
bool FirstLevelUpPending() {
  return ObjectPool::Get<R_UserData>()->GetPlayerInitialized().shouldLevelUpFirstUnit;
}

}  // namespace

// Improve.

Promise<std::shared_ptr<ImproveUnitResult>>& UC_ImproveUnit::PreImproveUnit(
    const std::shared_ptr<Unit>& pMainUnit, const Units& pUnitsToSacrifice) {
  // A settled preview also sends the object back to the pool, so a later apply call should take
  // its own object.
  _prePromise.Finally(DelayedRecycle);
  if (!pMainUnit) {
    _prePromise.ReportFail(ZqError(ZqErrorCode::ImproveUnitError, "No unit to improve"));
    return _prePromise;
  }
  auto result = std::make_shared<ImproveUnitResult>();
  result->unit = pMainUnit->PreImprove(
      FormulasManager::CalculateTotalUnitsToXp(*pMainUnit, pUnitsToSacrifice));
  result->creditsCost =
      FormulasManager::CalculateTotalImproveCost(pUnitsToSacrifice, FirstLevelUpPending());
  _prePromise.Fulfill(result);
  return _prePromise;
}

// Changes pMainUnit in place: the caller's own object carries the new values afterwards and is
// also the unit in the result.
Promise<std::shared_ptr<ImproveUnitResult>>& UC_ImproveUnit::ImproveUnit(
    const std::shared_ptr<Unit>& pMainUnit, const Units& pUnitsToSacrifice) {
  _promise.Finally(DelayedRecycle);
  if (ZqError bad = CheckOwned(pMainUnit, pUnitsToSacrifice, ZqErrorCode::ImproveUnitError);
      !bad.IsSuccess()) {
    _promise.ReportFail(bad);
    return _promise;
  }
  _unitsToFuseIds.clear();
  // CheckOwned has already refused null entries, so each can be dereferenced. The same ids then
  // serve the line-ups, the squad and the request.
  for (const auto& unit : pUnitsToSacrifice) _unitsToFuseIds.push_back(unit->instanceId);
  // Worked out before Improve, because the formula takes the main unit and has to see it as it
  // was.
  const int32_t xp = FormulasManager::CalculateTotalUnitsToXp(*pMainUnit, pUnitsToSacrifice);
  auto result = std::make_shared<ImproveUnitResult>();
  result->creditsCost =
      FormulasManager::CalculateTotalImproveCost(pUnitsToSacrifice, FirstLevelUpPending());
  pMainUnit->Improve(xp);
  result->unit = pMainUnit;
  result->Sacrifices = pUnitsToSacrifice;
  std::shared_ptr<Unit> stored = StoreUnit(pMainUnit);
  if (!stored) return _promise;
  // The sacrifices leave the line-ups before the squad, so that no line-up is left holding a unit
  // the squad has dropped.
  UniqueInstanceLocator::GetClass<DS_Cache_PlayerLineUp>()->RemoveUnitsFromLineUps(_unitsToFuseIds);
  if (ZqError removed = SquadCache()->RemoveUnits(_unitsToFuseIds); !removed.IsSuccess()) {
    EconomyFatalError::Report(removed);
  }
  Debit("CR", result->creditsCost);
  auto request = std::make_shared<Server::ImproveUnitRequest>();
  request->unitInstanceID = stored->instanceId;
  request->unitsToFuse = _unitsToFuseIds;
  auto call = ObjectPool::Get<
      COM_CallMethodOnServer<Server::ImproveUnitRequest, Server::ImproveUnitResponse>>();
  // The reply's player data replaces the stored data, which is where FirstLevelUpPending reads its
  // flag. The handler captures nothing, so it does not matter if this object has been recycled by
  // then.
  call->Call(ServerMethods::ImproveUnit, request, CallOptions::NoWaitingServerScreen)
      .OnSuccess([](const Server::ImproveUnitResponse& reply) {
        ObjectPool::Get<R_UserData>()->SetPlayerInitialized(reply.playerInitialized);
      })
      .OnFail(&EconomyFatalError::Report);
  _promise.Fulfill(result);
  return _promise;
}

// Both promises are reset because the same pooled object may have served a preview or an apply
// call.
void UC_ImproveUnit::OnRecycled() {
  _prePromise.Reset();
  _promise.Reset();
  _unitsToFuseIds.clear();
}

// Promote.

Promise<std::shared_ptr<UpgradedUnitResult>>& UC_PromoteUnit::PrePromoteUnit(
    const std::shared_ptr<Unit>& unit, const std::shared_ptr<Unit>&) {
  _prePromise.Finally(DelayedRecycle);
  // The sacrifice plays no part in the preview and is neither checked nor priced; only the unit to
  // promote must be present.
  if (!unit) {
    _prePromise.ReportFail(ZqError(ZqErrorCode::PromoteUnitError, "No unit to promote"));
    return _prePromise;
  }
  auto result = std::make_shared<UpgradedUnitResult>();
  result->creditsCost = FormulasManager::CalculateTotalPromoteCost(*unit);
  result->unit = unit->PrePromote();
  _prePromise.Fulfill(result);
  return _prePromise;
}

Promise<std::shared_ptr<UpgradedUnitResult>>& UC_PromoteUnit::PromoteUnit(
    const std::shared_ptr<Unit>& unit, const std::shared_ptr<Unit>& unitSacrificed) {
  _promise.Finally(DelayedRecycle);
  // Wrapping the sacrifice in a list lets the shared check cover it. A null sacrifice is refused
  // there, which is what allows unitSacrificed to be dereferenced further down.
  if (ZqError bad = CheckOwned(unit, {unitSacrificed}, ZqErrorCode::PromoteUnitError);
      !bad.IsSuccess()) {
    _promise.ReportFail(bad);
    return _promise;
  }
  auto result = std::make_shared<UpgradedUnitResult>();
  // Priced before Promote runs, so the formula sees the unit in the state that is being paid for.
  result->creditsCost = FormulasManager::CalculateTotalPromoteCost(*unit);
  result->unit = unit->Promote();
  std::shared_ptr<Unit> stored = StoreUnit(unit);
  if (!stored) return _promise;
  const std::vector<std::string> ids = {unitSacrificed->instanceId};
  UniqueInstanceLocator::GetClass<DS_Cache_PlayerLineUp>()->RemoveUnitsFromLineUps(ids);
  if (ZqError removed = SquadCache()->RemoveUnits(ids); !removed.IsSuccess()) {
    LoggerUtil::LogError(LoggerTags::Progression,
                         "Imposible to delete fused unit after promoting!!{0}",
                         removed.errorDetails);
    _promise.ReportFail(removed);
  }
  Debit("CR", result->creditsCost);
  auto request = std::make_shared<Server::PromoteUnitRequest>();
  request->unitInstanceID = stored->instanceId;
  request->unitsToFuse = ids;
  Send(ServerMethods::PromoteUnit, request);
  _promise.Fulfill(result);
  return _promise;
}

void UC_PromoteUnit::OnRecycled() {
  _prePromise.Reset();
  _promise.Reset();
}

// Rank-up.

Promise<std::shared_ptr<RankupUnitResult>>& UC_RankUpUnit::PreRankUpUnit(
    const std::shared_ptr<Unit>& unit) {
  _prePromise.Finally(DelayedRecycle);
  if (!unit) {
    _prePromise.ReportFail(ZqError(ZqErrorCode::RankUpUnitError, "No unit to rank up"));
    return _prePromise;
  }
  auto result = std::make_shared<RankupUnitResult>();
  // Both costs are read from the unit as it stands, before PreRankUp produces the one to show.
  result->creditsCost = FormulasManager::CalculateRankUpCost(*unit);
  result->meritsCost = FormulasManager::CalculateRankUpMerits(*unit);
  result->unit = unit->PreRankUp();
  _prePromise.Fulfill(result);
  return _prePromise;
}

Promise<>& UC_RankUpUnit::RankUpUnit(const std::shared_ptr<Unit>& pMainUnit) {
  _promise.Finally(DelayedRecycle);
  // A rank-up sacrifices nothing, so the list is empty and only the main-unit test applies; a
  // refusal therefore carries SettingSquadUnitsFailed.
  if (ZqError bad = CheckOwned(pMainUnit, {}, ZqErrorCode::RankUpUnitError); !bad.IsSuccess()) {
    _promise.ReportFail(bad);
    return _promise;
  }
  // Credits and merits are both taken as local copies before RankUp changes the unit, since the
  // debits come only after the store.
  const int32_t credits = FormulasManager::CalculateRankUpCost(*pMainUnit);
  const std::vector<Server::Currency> merits = FormulasManager::CalculateRankUpMerits(*pMainUnit);
  pMainUnit->RankUp();
  // Through the squad, so that its listeners see the new star.
  if (!StoreUnit(pMainUnit->Clone())) return _promise;
  Debit("CR", credits);
  // Each merit is debited under its own currency id. With 500 credits and merits of 3 and 0, two
  // currency calls are made, as Debit skips the zero.
  for (const Server::Currency& merit : merits) Debit(merit.Id, merit.Amount);
  auto request = std::make_shared<Server::RankUpUnitRequest>();
  request->unitInstanceID = pMainUnit->instanceId;
  Send(ServerMethods::RankUpUnit, request);
  // Carries no result, unlike the other two upgrades; the caller finds the new state in pMainUnit,
  // which RankUp changed.
  _promise.Fulfill();
  return _promise;
}

void UC_RankUpUnit::OnRecycled() {
  _prePromise.Reset();
  _promise.Reset();
}

}  // namespace zq
