#include "startup/p_home_scene.h"

#include "account/device/update_screen_sleep_timeout.h"
#include "frame/logging/logger_util.h"

namespace zq {

void P_HomeScene::Initialize(std::function<void()> pOnComplete) {
  ASceneScript::Initialize(std::move(pOnComplete));
  // Back from a match (or at start), the screen sleeps as the device set it at start-up.
  UpdateScreenSleepTimeout::ResetSleepTimeoutToInitialValue();
  if (!reached_) LoggerUtil::Log(LoggerTags::Default, "Home reached");
  reached_ = true;
  if (OnInitComplete) OnInitComplete();
}

}  // namespace zq
