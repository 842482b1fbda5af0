/*
 * Chains two reads, the squad's size and then the player's progression, and fulfils the promise
 * with one comparison. The second read starts only once the first has succeeded, and either
 * failure ends the chain with its own error.
 */
#include "economy/unit_progression/uc_validate_squad_limit.h"

#include "backend/progression/ds_cache_user_progression.h"
#include "economy/unit_progression/uc_player_units.h"
#include "frame/pool/object_pool.h"
#include "match/engine/balancing/formulas_manager.h"

namespace zq {

Promise<bool>& UC_ValidateSquadLimit::ValidateSquadLimit() {
  promise_.Finally(DelayedRecycle);
  ObjectPool::Get<UC_GetPlayerUnits>()
      ->GetSquadSize()
      .OnSuccess([this](const int& size) {
        squadSize_ = size;
        ObjectPool::Get<R_UserProgression>()
            ->GetUserProgression()
            .OnSuccess([this](const Server::UserProgression& progression) {
              userLevel_ = progression.level;
              // With a limit of 30, a squad of 30 gives true and one of 31 gives false.
              promise_.Fulfill(squadSize_ <= FormulasManager::CalculateSquadLimit(userLevel_));
            })
            .OnFail([this](const ZqError& error) { promise_.ReportFail(error); });
      })
      .OnFail([this](const ZqError& error) { promise_.ReportFail(error); });
  return promise_;
}

}  // namespace zq
