// InitializeDeviceInfo: switches multi-touch off (the game runs with single touch) and notes
// the device's screen sleep setting and multi-touch flag in the device-info cache. Called once,
// when the project container is installed.
#pragma once

#include "backend/game_state/ds_cache_device_info.h"

namespace zq {

class InitializeDeviceInfo {
 public:
  static void Initialize(IDS_Cache_DeviceInfo& cache);
};

}  // namespace zq
