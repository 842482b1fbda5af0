#include "account/device/update_screen_sleep_timeout.h"

#include "backend/game_state/ds_cache_device_info.h"
#include "frame/locator/containers.h"
#include "platform/engine/device/application.h"

namespace zq {

void UpdateScreenSleepTimeout::SetSleepTimeoutToNeverSleep() {
  engine::Device::SetSleepTimeout(engine::Device::kNeverSleep);
}

void UpdateScreenSleepTimeout::ResetSleepTimeoutToInitialValue() {
  auto cache = Containers::TryResolve<IDS_Cache_DeviceInfo>();
  // Without a noted value the system's own setting applies, never "sleep at once" (0).
  engine::Device::SetSleepTimeout(cache && cache->IsSetUp() ? cache->ScreenSleepTimeout()
                                                            : engine::Device::kSystemSetting);
}

}  // namespace zq
