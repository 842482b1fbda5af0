/*
 * Adds one key to the shared list of unlocked game modes.
 */
#include "economy/progression/uc_unlock_game_mode.h"

#include <vector>

#include "backend/game_state/ds_cache_server_data.h"
#include "frame/locator/unique_instance_locator.h"

namespace zq {

Promise<>& UC_UnlockGameMode::Unlock(const std::string& pGameMode) {
  promise_.Finally(DelayedRecycle);
  auto cache = UniqueInstanceLocator::GetClass<DS_Cache_PlayerUnlocks>();
  // Works on a copy and hands it to SetGameModes, because pushing into gameModes directly would
  // tell no listener.
  std::vector<std::string> modes = cache->gameModes;
  modes.push_back(pGameMode);
  cache->SetGameModes(std::move(modes));
  promise_.Fulfill();
  return promise_;
}

}  // namespace zq
