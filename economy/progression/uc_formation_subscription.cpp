/*
 * Adds or removes a callback on the formations cache's update event; the cache holds the
 * subscription, so recycling this object at once does not end it.
 */
#include "economy/progression/uc_formation_subscription.h"

#include "backend/squad/ds_cache_player_formations.h"
#include "frame/locator/unique_instance_locator.h"

namespace zq {

void UC_FormationSubscription::Subscribe(const Handler& callback) {
  UniqueInstanceLocator::GetClass<DS_Cache_PlayerFormations>()->OnFormationUpdated.Add(callback);
  ForceRecycle();
}

void UC_FormationSubscription::UnSubscribe(const Handler& callback) {
  UniqueInstanceLocator::GetClass<DS_Cache_PlayerFormations>()->OnFormationUpdated.Remove(callback);
  ForceRecycle();
}

}  // namespace zq
