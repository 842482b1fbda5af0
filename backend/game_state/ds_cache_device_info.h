// DS_Cache_DeviceInfo: the device flags several subsystems read: the screen's sleep timeout and
// multi-touch as found when the application started (Setup), and whether the UI camera is
// letterboxed (written by the UI canvas's aspect-ratio fixer when it starts). One object for the
// whole process: the project container holds it and the unique-instance locator hands out the
// same one. A game restart clears only the letterboxing, so the start-up's device settings are
// not forgotten.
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
  // Whether Setup has run.
  virtual bool IsSetUp() const = 0;
};

class DS_Cache_DeviceInfo final : public IDS_Cache_DeviceInfo, public IUniqueInstance {
 public:
  int32_t ScreenSleepTimeout() const override { return screenSleepTimeout_; }
  bool MultiTouchEnabled() const override { return multiTouchEnabled_; }
  bool LetterboxingEnabled() const override { return letterboxingEnabled_; }
  void Setup(const DeviceInfo& deviceInfo) override {
    screenSleepTimeout_ = deviceInfo.screenSleepTimeout;
    multiTouchEnabled_ = deviceInfo.multiTouchEnabled;
    setUp_ = true;
  }
  void SetScreenLetterboxingEnabled(bool enabled) override { letterboxingEnabled_ = enabled; }
  bool IsSetUp() const override { return setUp_; }
  void Clear() override { letterboxingEnabled_ = false; }

 private:
  int32_t screenSleepTimeout_ = 0;
  bool multiTouchEnabled_ = false;
  bool letterboxingEnabled_ = false;
  bool setUp_ = false;
};

}  // namespace zq
