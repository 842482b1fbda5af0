// GameplayScreenSleep: bound in the gameplay scene's container, it keeps the screen awake from
// the scene's set-up to its tear-down and then gives back the start-up sleep setting.
#pragma once

#include "account/device/update_screen_sleep_timeout.h"
#include "platform/di/lifecycle.h"

namespace zq {

class GameplayScreenSleep final : public di::IInitializable, public di::IDisposable {
 public:
  void Initialize() override { UpdateScreenSleepTimeout::SetSleepTimeoutToNeverSleep(); }
  void Dispose() override { UpdateScreenSleepTimeout::ResetSleepTimeoutToInitialValue(); }
};

}  // namespace zq
