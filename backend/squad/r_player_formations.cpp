/*
 * Carries out each request on the formation cache within the call itself, so the promise it
 * returns is already fulfilled.
 */
#include "backend/squad/r_player_formations.h"

#include "backend/squad/ds_cache_player_formations.h"
#include "frame/locator/unique_instance_locator.h"

namespace zq {

Promise<>& R_PlayerFormations::SetFormation(const std::shared_ptr<Formation>& formation) {
  UniqueInstanceLocator::GetClass<DS_Cache_PlayerFormations>()->SetFormation(formation);
  promise.Fulfill();
  DelayedRecycle();
  return promise;
}

Promise<>& R_PlayerFormations::SetFormations(const Formations& formations) {
  UniqueInstanceLocator::GetClass<DS_Cache_PlayerFormations>()->SetFormations(formations);
  promise.Fulfill();
  DelayedRecycle();
  return promise;
}

Promise<R_PlayerFormations::Formations>& R_PlayerFormations::GetAllFormations() {
  Formations all;
  UniqueInstanceLocator::GetClass<DS_Cache_PlayerFormations>()->GetAllFormations(all);
  allFormationsPromise.Fulfill(all);
  DelayedRecycle();
  // The reference is to a member that OnRecycled resets, so callers must take the result before
  // this object returns to the pool.
  return allFormationsPromise;
}

}  // namespace zq
