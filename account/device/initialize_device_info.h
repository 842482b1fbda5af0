// InitializeDeviceInfo: switches multi-touch off (the game runs with single touch) and notes
// the device's screen sleep setting and multi-touch flag in the device-info cache. Called once,
// when the project container is installed. The values of the application start are also kept
// for the whole process: a game restart clears the cache, and the screen must still get its
// start-up setting back after a later match.
#pragma once

#include <optional>

#include "frame/global/global_values.h"

namespace zq {

class InitializeDeviceInfo {
 public:
  static void Initialize();
  // What Initialize noted; nothing before it ran.
  static std::optional<DeviceInfo> StartUpValues();
  static void ResetForTesting();
};

}  // namespace zq
