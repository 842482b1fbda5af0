/*
 * Answers from the cached progression without a server call, registering the delayed recycle
 * before the promise is fulfilled.
 */
#include "economy/progression/uc_get_current_level.h"

#include "backend/progression/ds_cache_user_progression.h"
#include "frame/locator/unique_instance_locator.h"

namespace zq {

Promise<int>& UC_GetCurrentLevel::GetCurrentLevel() {
  promise_.Finally(DelayedRecycle);
  promise_.Fulfill(UniqueInstanceLocator::GetClass<DS_Cache_UserProgression>()->level);
  return promise_;
}

}  // namespace zq
