/*
 * Reads the squad through UC_GetPlayerUnits and fulfils its own promise with the unit that
 * UnitsUtils picks.
 */
#include "economy/unit_progression/uc_get_best_squad_unit.h"

#include "economy/common/economy_fatal_error.h"
#include "economy/unit_progression/uc_player_units.h"
#include "frame/pool/object_pool.h"
#include "match/engine/units/units_utils.h"

namespace zq {

Promise<std::shared_ptr<Unit>>& UC_GetBestSquadUnit::GetBestSquadUnit() {
  // Set up before the squad is read, because the promise can settle inside this very call.
  promise_.Finally(DelayedRecycle);
  ObjectPool::Get<UC_GetPlayerUnits>()
      ->GetSquad()
      .OnSuccess([this](const std::vector<std::shared_ptr<Unit>>& squad) {
        promise_.Fulfill(UnitsUtils::GetBestUnit(squad));
      })
      .OnFail(&EconomyFatalError::Report);
  return promise_;
}

}  // namespace zq
