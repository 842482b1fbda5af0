/*
 * Checks a game speed's number, then writes it straight into the shared unlocks cache.
 */
#include "economy/progression/uc_unlock_game_speed.h"

#include <string>

#include "backend/game_state/ds_cache_server_data.h"
#include "frame/errors/zq_error.h"
#include "frame/locator/unique_instance_locator.h"

namespace zq {

Promise<>& UC_UnlockGameSpeed::Unlock(EGameSpeed pGameSpeed) {
  promise_.Finally(DelayedRecycle);
  const auto value = static_cast<int32_t>(pGameSpeed);
  // With four speeds, 0 to 3 pass; -1 or 4 fails here, before the cache is touched.
  if (value < 0 || value >= kGameSpeedCount) {
    promise_.ReportFail(
        ZqError(ZqErrorCode::Unknown, "Unknown game speed " + std::to_string(value)));
    return promise_;
  }
  UniqueInstanceLocator::GetClass<DS_Cache_PlayerUnlocks>()->gameSpeed = pGameSpeed;
  promise_.Fulfill();
  return promise_;
}

}  // namespace zq
