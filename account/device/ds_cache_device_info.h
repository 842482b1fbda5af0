// DS_Cache_DeviceInfo: the device settings noted when the application started (the screen
// sleep setting and multi-touch), kept by the project container for the whole process, so that
// a game restart does not forget them.
#pragma once

#include <cstdint>

#include "frame/global/global_values.h"

namespace zq {

class IDS_Cache_DeviceInfo {
 public:
  virtual ~IDS_Cache_DeviceInfo() = default;
  virtual void Setup(const DeviceInfo& deviceInfo) = 0;
  virtual int32_t ScreenSleepTimeout() const = 0;
  virtual bool IsSetUp() const = 0;
};

class DS_Cache_DeviceInfo final : public IDS_Cache_DeviceInfo {
 public:
  void Setup(const DeviceInfo& deviceInfo) override {
    deviceInfo_ = deviceInfo;
    setUp_ = true;
  }
  int32_t ScreenSleepTimeout() const override { return deviceInfo_.screenSleepTimeout; }
  bool IsSetUp() const override { return setUp_; }

 private:
  DeviceInfo deviceInfo_;
  bool setUp_ = false;
};

}  // namespace zq
