// Sample device settings: DeviceInfoBuilder (screen sleep timeout 0 unless set, multi-touch
// off) and DeviceInfoTestFactory.
#pragma once

#include <cstdint>

#include "frame/global/global_values.h"
#include "tooling/builders/test_data_builder.h"

namespace zq {

class DeviceInfoBuilder final : public TestDataBuilder<DeviceInfo> {
 public:
  DeviceInfoBuilder& WithScreenSleepTimeout(int32_t timeout) {
    timeout_ = timeout;
    return *this;
  }
  DeviceInfo Build() override { return DeviceInfo(timeout_, false); }

 private:
  int32_t timeout_ = 0;
};

class DeviceInfoTestFactory {
 public:
  static DeviceInfoBuilder DeviceInfo() { return {}; }
};

}  // namespace zq
