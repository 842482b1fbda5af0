/*
 * Multi-touch is switched off before the cache is filled, so the noted flag is the changed one.
 */
#include "account/device/initialize_device_info.h"

#include "platform/engine/device/application.h"

namespace zq {

void InitializeDeviceInfo::Initialize(IDS_Cache_DeviceInfo& cache) {
  engine::Device::SetMultiTouchEnabled(false);
  cache.Setup(DeviceInfo(engine::Device::SleepTimeout(), engine::Device::MultiTouchEnabled()));
}

}  // namespace zq
