/*
 * Copies level and experience from the shared progression cache into a new record.
 */
#include "economy/progression/uc_get_user_progression.h"

#include "backend/progression/ds_cache_user_progression.h"
#include "frame/locator/unique_instance_locator.h"

namespace zq {

Promise<Server::UserProgression>& UC_GetUserProgression::GetUserProgression() {
  // The recycle is delayed because it resets promise_, which the caller still reads after the
  // return.
  promise_.Finally(DelayedRecycle);
  auto cache = UniqueInstanceLocator::GetClass<DS_Cache_UserProgression>();
  promise_.Fulfill(Server::UserProgression{cache->level, cache->currentXP, cache->maxXP, 0.0f});
  return promise_;
}

}  // namespace zq
