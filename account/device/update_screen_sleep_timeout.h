// UpdateScreenSleepTimeout: keeps the screen awake during a match and gives it back the sleep
// setting noted at application start afterwards (from the device-info cache of the project
// container; the system's own setting when none was noted).
//
//   UpdateScreenSleepTimeout::SetSleepTimeoutToNeverSleep();       // the match starts
//   UpdateScreenSleepTimeout::ResetSleepTimeoutToInitialValue();   // back home
#pragma once

namespace zq {

class UpdateScreenSleepTimeout {
 public:
  static void SetSleepTimeoutToNeverSleep();
  static void ResetSleepTimeoutToInitialValue();
};

}  // namespace zq
