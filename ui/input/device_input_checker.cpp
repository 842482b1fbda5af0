/*
 * Polls the back key from a routine on the current scheduler and turns a press into an event. The
 * routine's handle is the state that start and stop share: starting first kills an earlier
 * routine, so that one press is not raised twice.
 */
#include "ui/input/device_input_checker.h"

#include "platform/engine/ui/input.h"
#include "platform/routines/scheduler.h"

namespace zq {

DeviceInputChecker::~DeviceInputChecker() {
  // The routine uses this object's members, so it must not outlive it.
  StopCheckingInput();
}

void DeviceInputChecker::StartCheckingInput() {
  StopCheckingInput();
  routines::Scheduler* scheduler = routines::Scheduler::Current();
  // Without a scheduler nothing starts and IsChecking stays false.
  if (!scheduler) return;
  routine_ = scheduler->Start(CheckInput());
}

void DeviceInputChecker::StopCheckingInput() {
  if (!routine_) return;
  if (routines::Scheduler* scheduler = routines::Scheduler::Current()) scheduler->Kill(routine_);
  routine_ = {};
}

void DeviceInputChecker::PressBackKey() {
  engine::Input::PressKey(BACK_BUTTON_KEY_CODE);
}

bool DeviceInputChecker::IsChecking() const {
  routines::Scheduler* scheduler = routines::Scheduler::Current();
  return routine_ && scheduler && scheduler->IsRunning(routine_);
}

routines::Routine DeviceInputChecker::CheckInput() {
  for (;;) {
    if (engine::Input::GetKeyDown(BACK_BUTTON_KEY_CODE) && !OnBackButtonPressed.Empty()) {
      OnBackButtonPressed.Raise();
    }
    co_await routines::NextFrame();
  }
}

}  // namespace zq
