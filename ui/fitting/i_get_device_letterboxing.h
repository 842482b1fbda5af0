// IGetDeviceLetterboxing: whether the UI camera was letterboxed when the UI canvas started (the
// flag SafeAspectRatioFixer stores in the device-info cache). UC_GetDeviceLetterboxing reads it;
// the project container binds it as a single instance.
#pragma once

#include <memory>

#include "backend/game_state/ds_cache_device_info.h"

namespace di {
class Container;
}

namespace zq {

class IGetDeviceLetterboxing {
 public:
  virtual ~IGetDeviceLetterboxing() = default;
  virtual bool IsLetterboxingEnabled() = 0;
};

class UC_GetDeviceLetterboxing final : public IGetDeviceLetterboxing {
 public:
  // Takes the device-info cache from the unique-instance locator.
  UC_GetDeviceLetterboxing();
  bool IsLetterboxingEnabled() override;

  // Binds IGetDeviceLetterboxing to a single UC_GetDeviceLetterboxing.
  static void Bind(di::Container& container);

 private:
  std::shared_ptr<IDS_Cache_DeviceInfo> _dsCacheDevice;
};

}  // namespace zq
