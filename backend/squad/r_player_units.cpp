/*
 * Gives callers promise-based access to the squad held by the one DS_Cache_PlayerUnits. Changes
 * run synchronously in the cache and their status passes through Settle, which fulfils or fails
 * the common promise; reads deliver their result through a typed promise. UpdateUnit stands apart:
 * it returns its result directly and reports an error as fatal.
 */
#include "backend/squad/r_player_units.h"

#include "backend/squad/ds_cache_player_units.h"
#include "frame/errors/fatal_error_hook.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"

namespace zq {

namespace {
std::shared_ptr<DS_Cache_PlayerUnits> UnitsCache() {
  return UniqueInstanceLocator::GetClass<DS_Cache_PlayerUnits>();
}
}  // namespace

// Setup, SetUnit, SetUnits, RemoveUnit and RemoveUnits share this one promise, so a pooled object
// serves one operation until it is recycled. They register DelayedRecycle before calling Settle,
// which settles at once.
Promise<>& R_PlayerUnits::Settle(const ZqError& status) {
  if (status.IsSuccess()) {
    promise.Fulfill();
  } else {
    promise.ReportFail(status);
  }
  return promise;
}

std::shared_ptr<Unit> R_PlayerUnits::UpdateUnit(const std::shared_ptr<Unit>& unit) {
  ForceRecycle();
  std::shared_ptr<Unit> updated;
  ZqError status = UnitsCache()->UpdateUnit(unit, updated);
  if (!status.IsSuccess()) {
    LoggerUtil::LogError(LoggerTags::Default, status.errorDetails);
    FatalErrorHook::Report(status);
    // Reached when the hook returns, so callers must be ready for null.
    return nullptr;
  }
  return updated;
}

Promise<>& R_PlayerUnits::Setup(const Units& units) {
  promise.Finally(DelayedRecycle);
  return Settle(UnitsCache()->Setup(&units));
}

Promise<>& R_PlayerUnits::SetUnit(const std::shared_ptr<Unit>& unit) {
  promise.Finally(DelayedRecycle);
  return Settle(UnitsCache()->SetUnit(unit));
}

Promise<>& R_PlayerUnits::SetUnits(const Units& units) {
  promise.Finally(DelayedRecycle);
  return Settle(UnitsCache()->SetUnits(&units));
}

Promise<>& R_PlayerUnits::RemoveUnit(const std::string& id) {
  promise.Finally(DelayedRecycle);
  return Settle(UnitsCache()->RemoveUnit(id));
}

Promise<>& R_PlayerUnits::RemoveUnits(const std::vector<std::string>& ids) {
  promise.Finally(DelayedRecycle);
  return Settle(UnitsCache()->RemoveUnits(ids));
}

Promise<std::shared_ptr<Unit>>& R_PlayerUnits::GetUnit(const std::string& id) {
  unitPromise.Finally(DelayedRecycle);
  std::shared_ptr<Unit> unit;
  ZqError status = UnitsCache()->GetUnit(id, unit);
  if (status.IsSuccess()) {
    unitPromise.Fulfill(unit);
  } else {
    unitPromise.ReportFail(status);
  }
  return unitPromise;
}

Promise<R_PlayerUnits::Units>& R_PlayerUnits::GetUnits(const std::vector<std::string>& ids) {
  unitListPromise.Finally(DelayedRecycle);
  Units units;
  ZqError status = UnitsCache()->GetUnits(ids, units);
  if (status.IsSuccess()) {
    unitListPromise.Fulfill(units);
  } else {
    unitListPromise.ReportFail(status);
  }
  return unitListPromise;
}

Promise<R_PlayerUnits::Units>& R_PlayerUnits::GetSquad() {
  unitListPromise.Finally(DelayedRecycle);
  // GetSquad sets a pointer to a list instead of filling a local one; it is dereferenced at once
  // and not kept here.
  const Units* squad = nullptr;
  UnitsCache()->GetSquad(squad);
  unitListPromise.Fulfill(*squad);
  return unitListPromise;
}

Promise<int>& R_PlayerUnits::GetSquadSize() {
  intPromise.Finally(DelayedRecycle);
  int size = -1;
  UnitsCache()->GetSquadSize(size);
  intPromise.Fulfill(size);
  return intPromise;
}

// Clears every promise, since the next user may call a different method and must not find the last
// result.
void R_PlayerUnits::OnRecycled() {
  unitListPromise.Reset();
  unitPromise.Reset();
  intPromise.Reset();
  promise.Reset();
}

}  // namespace zq
