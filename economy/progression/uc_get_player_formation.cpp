/*
 * Reads the formations from the cache and settles the promise before returning: the list on
 * success, or the cache's own error, with recycling registered first for either outcome.
 */
#include "economy/progression/uc_get_player_formation.h"

#include "backend/squad/ds_cache_player_formations.h"
#include "frame/errors/zq_error.h"
#include "frame/locator/unique_instance_locator.h"

namespace zq {

Promise<UC_GetPlayerFormation::Formations>& UC_GetPlayerFormation::GetAllFormations() {
  promise_.Finally(DelayedRecycle);
  Formations formations;
  ZqError error =
      UniqueInstanceLocator::GetClass<DS_Cache_PlayerFormations>()->GetAllFormations(formations);
  if (error.IsSuccess()) {
    promise_.Fulfill(std::move(formations));
  } else {
    promise_.ReportFail(error);
  }
  return promise_;
}

}  // namespace zq
