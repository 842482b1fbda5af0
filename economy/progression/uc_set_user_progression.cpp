/*
 * Writes a progression record into the shared cache and settles the promise in the same call.
 */
#include "economy/progression/uc_set_user_progression.h"

#include "backend/progression/ds_cache_user_progression.h"
#include "frame/locator/unique_instance_locator.h"

namespace zq {

Promise<>& UC_SetUserProgression::SetUserProgression(
    const Server::UserProgression& pUserProgression) {
  promise_.Finally(DelayedRecycle);
  // Stored before Fulfill, so a success handler already finds the new values.
  UniqueInstanceLocator::GetClass<DS_Cache_UserProgression>()->UpdateProgression(pUserProgression);
  promise_.Fulfill();
  return promise_;
}

}  // namespace zq
