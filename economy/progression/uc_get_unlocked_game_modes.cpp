/*
 * Answers with the game modes held in the unlocks cache, without a server call, and registers
 * recycling before fulfilling.
 */
#include "economy/progression/uc_get_unlocked_game_modes.h"

#include "backend/game_state/ds_cache_server_data.h"
#include "frame/locator/unique_instance_locator.h"

namespace zq {

Promise<std::vector<std::string>>& UC_GetUnlockedGameModes::Get() {
  promise_.Finally(DelayedRecycle);
  promise_.Fulfill(UniqueInstanceLocator::GetClass<DS_Cache_PlayerUnlocks>()->gameModes);
  return promise_;
}

}  // namespace zq
