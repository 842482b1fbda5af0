#include "ui/fitting/i_get_device_letterboxing.h"

#include "frame/locator/unique_instance_locator.h"
#include "platform/di/container.h"

namespace zq {

UC_GetDeviceLetterboxing::UC_GetDeviceLetterboxing()
    : _dsCacheDevice(UniqueInstanceLocator::GetClass<DS_Cache_DeviceInfo>()) {}

bool UC_GetDeviceLetterboxing::IsLetterboxingEnabled() {
  // The cache is cleared and rebuilt on a restart; the flag lives in the current one.
  _dsCacheDevice = UniqueInstanceLocator::GetClass<DS_Cache_DeviceInfo>();
  return _dsCacheDevice->LetterboxingEnabled();
}

void UC_GetDeviceLetterboxing::Bind(di::Container& container) {
  container.Bind<IGetDeviceLetterboxing>().To<UC_GetDeviceLetterboxing>().AsSingle();
}

}  // namespace zq
