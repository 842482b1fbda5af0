#include "account/device/update_screen_sleep_timeout.h"

#include "account/device/initialize_device_info.h"
#include "backend/game_state/ds_cache_device_info.h"
#include "frame/locator/unique_instance_locator.h"
#include "platform/engine/device/application.h"

namespace zq {

void UpdateScreenSleepTimeout::SetSleepTimeoutToNeverSleep() {
  engine::Device::SetSleepTimeout(engine::Device::kNeverSleep);
}

void UpdateScreenSleepTimeout::ResetSleepTimeoutToInitialValue() {
  // The setting of the application start. A restart cleared the cache (its 0 would make the
  // screen sleep at once), so the kept start-up values are written back into it.
  const std::optional<DeviceInfo> startUp = InitializeDeviceInfo::StartUpValues();
  if (!startUp) {
    engine::Device::SetSleepTimeout(engine::Device::kSystemSetting);
    return;
  }
  auto cache = UniqueInstanceLocator::GetClass<DS_Cache_DeviceInfo>();
  if (cache->ScreenSleepTimeout() != startUp->screenSleepTimeout) cache->Setup(*startUp);
  engine::Device::SetSleepTimeout(cache->ScreenSleepTimeout());
}

}  // namespace zq
