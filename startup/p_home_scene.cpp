#include "startup/p_home_scene.h"

#include "account/device/update_screen_sleep_timeout.h"
#include "backend/game_state/ds_cache_server_data.h"
#include "economy/claims/i_claimable_manager.h"
#include "frame/locator/containers.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"

namespace zq {

void P_HomeScene::Initialize(std::function<void()> pOnComplete) {
  ASceneScript::Initialize(std::move(pOnComplete));
  // Back from a match (or at start), the screen sleeps as the device set it at start-up.
  UpdateScreenSleepTimeout::ResetSleepTimeoutToInitialValue();
  // No match is played at Home: line-up edits are written through to the server again.
  ObjectPool::Get<R_GameState>()->SetIsPlayingMatch(false);
  // The badges follow the pending claims the start-up or the last match left.
  if (auto claims = Containers::TryResolve<IClaimCompletedManager>()) claims->Setup();
  if (!reached_) LoggerUtil::Log(LoggerTags::Default, "Home reached");
  reached_ = true;
  if (OnInitComplete) OnInitComplete();
}

}  // namespace zq
