// DS_Cache_DeviceInfo: the device flags several subsystems read: the screen's sleep timeout and
// multi-touch as found at start (Setup), and whether the UI camera is letterboxed (written once
// by the UI canvas's aspect-ratio fixer when it starts). A unique instance; cleared on restart.
#pragma once

#include <cstdint>

#include "frame/global/global_values.h"
#include "frame/locator/i_unique_instance.h"

namespace zq {

class IDS_Cache_DeviceInfo {
 public:
  virtual ~IDS_Cache_DeviceInfo() = default;
  virtual int32_t ScreenSleepTimeout() const = 0;
  virtual bool MultiTouchEnabled() const = 0;
  virtual bool LetterboxingEnabled() const = 0;
  virtual void Setup(const DeviceInfo& deviceInfo) = 0;
  virtual void SetScreenLetterboxingEnabled(bool enabled) = 0;
};

class DS_Cache_DeviceInfo final : public IDS_Cache_DeviceInfo, public IUniqueInstance {
 public:
  int32_t ScreenSleepTimeout() const override { return screenSleepTimeout_; }
  bool MultiTouchEnabled() const override { return multiTouchEnabled_; }
  bool LetterboxingEnabled() const override { return letterboxingEnabled_; }
  void Setup(const DeviceInfo& deviceInfo) override {
    screenSleepTimeout_ = deviceInfo.screenSleepTimeout;
    multiTouchEnabled_ = deviceInfo.multiTouchEnabled;
  }
  void SetScreenLetterboxingEnabled(bool enabled) override { letterboxingEnabled_ = enabled; }
  void Clear() override {
    screenSleepTimeout_ = 0;
    multiTouchEnabled_ = false;
    letterboxingEnabled_ = false;
  }

 private:
  int32_t screenSleepTimeout_ = 0;
  bool multiTouchEnabled_ = false;
  bool letterboxingEnabled_ = false;
};

}  // namespace zq
