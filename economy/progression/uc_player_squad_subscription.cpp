/*
 * Adds or removes a handler on the shared squad cache's event. The use case keeps nothing of it,
 * so it can recycle itself within the call.
 */
#include "economy/progression/uc_player_squad_subscription.h"

#include "backend/squad/ds_cache_player_units.h"
#include "frame/locator/unique_instance_locator.h"

namespace zq {

void UC_PlayerSquadSubscription::Subscribe(const Handler& callback) {
  UniqueInstanceLocator::GetClass<DS_Cache_PlayerUnits>()->OnSquadUpdated.Add(callback);
  ForceRecycle();
}

void UC_PlayerSquadSubscription::Unsubscribe(const Handler& callback) {
  UniqueInstanceLocator::GetClass<DS_Cache_PlayerUnits>()->OnSquadUpdated.Remove(callback);
  ForceRecycle();
}

}  // namespace zq
