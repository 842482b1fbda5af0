/*
 * Adds or removes a handler on the shared progression cache's update event. No state stays here,
 * so another pooled instance can remove what this one added.
 */
#include "economy/progression/uc_user_progression_subscription.h"

#include "backend/progression/ds_cache_user_progression.h"
#include "frame/locator/unique_instance_locator.h"

namespace zq {

void UC_UserProgressionSubscription::Subscribe(const Handler& callback) {
  UniqueInstanceLocator::GetClass<DS_Cache_UserProgression>()->OnUserProgressionUpdated.Add(
      callback);
  ForceRecycle();
}

void UC_UserProgressionSubscription::UnSubscribe(const Handler& callback) {
  UniqueInstanceLocator::GetClass<DS_Cache_UserProgression>()->OnUserProgressionUpdated.Remove(
      callback);
  ForceRecycle();
}

}  // namespace zq
