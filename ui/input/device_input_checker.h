// DeviceInputChecker: watches the device's back key (reported as the Escape key, code 27) with a
// per-frame routine tagged "AndroidInput", and raises OnBackButtonPressed for each press. The UI
// manager starts it after every load of Home and stops it before every scene load.
//
// The key is the engine's "went down this frame" test (engine::Input); tests press it through
// PressBackKey(), the desktop window through engine::Input::PressKey.
#pragma once

#include <functional>
#include <string>

#include "base/event.h"
#include "platform/routines/routine.h"

namespace zq {

class DeviceInputChecker {
 public:
  static constexpr const char* COROUTINE_TAG = "AndroidInput";
  static constexpr int BACK_BUTTON_KEY_CODE = 27;

  ~DeviceInputChecker();

  void StartCheckingInput();
  void StopCheckingInput();
  bool IsChecking() const;

  base::Event<void()> OnBackButtonPressed;

  // A press of the back key, seen by the routine in the next frame.
  static void PressBackKey();

 private:
  routines::Routine CheckInput();

  routines::Handle routine_;
};

}  // namespace zq
