/*
 * Adds or removes a callback on the unlocks cache's game-mode event; the subscription lives in
 * that cache, so this object is recycled straight away.
 */
#include "economy/progression/uc_game_mode_subscription.h"

#include "backend/game_state/ds_cache_server_data.h"
#include "frame/locator/unique_instance_locator.h"

namespace zq {

void UC_GameModeSubscription::Subscribe(const Handler& callback) {
  UniqueInstanceLocator::GetClass<DS_Cache_PlayerUnlocks>()->OnGameModeUnlocked.Add(callback);
  ForceRecycle();
}

void UC_GameModeSubscription::UnSubscribe(const Handler& callback) {
  UniqueInstanceLocator::GetClass<DS_Cache_PlayerUnlocks>()->OnGameModeUnlocked.Remove(callback);
  ForceRecycle();
}

}  // namespace zq
