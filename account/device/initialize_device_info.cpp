#include "account/device/initialize_device_info.h"

#include "backend/game_state/ds_cache_device_info.h"
#include "frame/locator/unique_instance_locator.h"
#include "platform/engine/device/application.h"

namespace zq {

namespace {
std::optional<DeviceInfo>& Noted() {
  static std::optional<DeviceInfo> noted;
  return noted;
}
}  // namespace

void InitializeDeviceInfo::Initialize() {
  engine::Device::SetMultiTouchEnabled(false);
  const DeviceInfo info(engine::Device::SleepTimeout(), engine::Device::MultiTouchEnabled());
  Noted() = info;
  UniqueInstanceLocator::GetClass<DS_Cache_DeviceInfo>()->Setup(info);
}

std::optional<DeviceInfo> InitializeDeviceInfo::StartUpValues() {
  return Noted();
}

void InitializeDeviceInfo::ResetForTesting() {
  Noted().reset();
}

}  // namespace zq
