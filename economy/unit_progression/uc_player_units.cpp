/*
 * Forwards squad reads, writes and removals to the squad repository, one call each, without checks
 * of its own. Each method takes the repository's promise by reference, recycles the wrapper and
 * then returns that reference. This works because the promise belongs to the repository and not to
 * the wrapper.
 */
#include "economy/unit_progression/uc_player_units.h"

#include "backend/squad/r_player_units.h"
#include "frame/pool/object_pool.h"

namespace zq {

namespace {
// Fetched from the pool on each call, so the wrappers keep no repository between uses.
std::shared_ptr<R_PlayerUnits> UnitsRepository() {
  return ObjectPool::Get<R_PlayerUnits>();
}
}  // namespace

Promise<std::shared_ptr<Unit>>& UC_GetPlayerUnits::GetUnit(const std::string& cardInstanceId) {
  auto& promise = UnitsRepository()->GetUnit(cardInstanceId);
  // From here on the wrapper may be handed out again, so the code after this must use only the
  // local reference and no members.
  ForceRecycle();
  return promise;
}

Promise<UC_GetPlayerUnits::Units>& UC_GetPlayerUnits::GetUnitsList(
    const std::vector<std::string>& cardsInstanceId) {
  auto& promise = UnitsRepository()->GetUnits(cardsInstanceId);
  ForceRecycle();
  return promise;
}

Promise<UC_GetPlayerUnits::Units>& UC_GetPlayerUnits::GetSquad() {
  auto& promise = UnitsRepository()->GetSquad();
  ForceRecycle();
  return promise;
}

Promise<int>& UC_GetPlayerUnits::GetSquadSize() {
  auto& promise = UnitsRepository()->GetSquadSize();
  ForceRecycle();
  return promise;
}

Promise<>& UC_SetPlayerUnit::SetUnit(const std::shared_ptr<Unit>& pUnit) {
  auto& promise = UnitsRepository()->SetUnit(pUnit);
  ForceRecycle();
  return promise;
}

Promise<>& UC_SetPlayerUnit::SetUnits(const std::vector<std::shared_ptr<Unit>>& pUnits) {
  auto& promise = UnitsRepository()->SetUnits(pUnits);
  ForceRecycle();
  return promise;
}

Promise<>& UC_RemovePlayerUnit::RemoveUnit(const std::string& cardInstanceId) {
  auto& promise = UnitsRepository()->RemoveUnit(cardInstanceId);
  ForceRecycle();
  return promise;
}

Promise<>& UC_RemovePlayerUnit::RemoveUnits(const std::vector<std::string>& cardInstanceId) {
  auto& promise = UnitsRepository()->RemoveUnits(cardInstanceId);
  ForceRecycle();
  return promise;
}

// Makes the same repository call as UC_GetPlayerUnits::GetUnitsList; it removes nothing.
Promise<UC_RemovePlayerUnit::Units>& UC_RemovePlayerUnit::GetUnitsList(
    const std::vector<std::string>& cardsInstanceId) {
  auto& promise = UnitsRepository()->GetUnits(cardsInstanceId);
  ForceRecycle();
  return promise;
}

}  // namespace zq
