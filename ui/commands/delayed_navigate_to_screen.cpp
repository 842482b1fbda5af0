#include "ui/commands/delayed_navigate_to_screen.h"

#include "frame/logging/logger_util.h"
#include "platform/routines/routine.h"
#include "platform/routines/scheduler.h"

namespace zq {

namespace {
// Takes the navigation by value: the command may be gone by the next frame.
routines::Routine NavigateNextFrame(NavigateToScreen navigation) {
  co_await routines::NextFrame();
  navigation.Execute();
}
}  // namespace

DelayedNavigateToScreen::DelayedNavigateToScreen(
    Server::NavBarTaps screen, int32_t section,
    NavigateToScreen::NavigationOptions shouldCloseAllPopUps)
    : _navigateToScreen(screen, section, shouldCloseAllPopUps) {}

void DelayedNavigateToScreen::Execute() {
  if (routines::Scheduler::Current() == nullptr) {
    LoggerUtil::LogError(LoggerTags::Navigation, "Delayed navigation refused: no frame scheduler");
    return;
  }
  routines::Start(NavigateNextFrame(_navigateToScreen));
}

}  // namespace zq
