/*
 * Switches the device and the shared game state into match mode; TearDown undoes only the sleep
 * setting and leaves the playing flag set.
 */
#include "match/scene/gameplay_scene_setup.h"

#include "account/device/update_screen_sleep_timeout.h"
#include "backend/game_state/ds_cache_server_data.h"
#include "frame/pool/object_pool.h"

namespace zq {

void GameplaySceneSetup::Setup() {
  UpdateScreenSleepTimeout::SetSleepTimeoutToNeverSleep();
  ObjectPool::Get<R_GameState>()->SetIsPlayingMatch(true);
}

void GameplaySceneSetup::TearDown() {
  UpdateScreenSleepTimeout::ResetSleepTimeoutToInitialValue();
}

}  // namespace zq
