/*
 * Checks the requested screen against the bar's enum range, then resolves the home navigation and
 * passes it the screen, the section and the close-popups flag. Both refusals come before that
 * call, so a refused command changes nothing.
 */
#include "ui/commands/navigate_to_screen.h"

#include "frame/locator/containers.h"
#include "frame/logging/logger_util.h"
#include "ui/commands/i_uc_home_navigate_to_screen.h"

namespace zq {

namespace {
// An enum variable can hold a number with no enumerator, so the range is tested on the integers;
// None and LineUp themselves both pass.
bool IsBarScreen(Server::NavBarTaps screen) {
  const auto value = static_cast<int32_t>(screen);
  return value >= static_cast<int32_t>(Server::NavBarTaps::None) &&
         value <= static_cast<int32_t>(Server::NavBarTaps::LineUp);
}
}  // namespace

NavigateToScreen::NavigateToScreen(Server::NavBarTaps screen, int32_t section,
                                   NavigationOptions shouldCloseAllPopUps)
    : _screen(screen), _section(section), _shouldCloseAllPopUps(shouldCloseAllPopUps) {}

void NavigateToScreen::Execute() {
  if (!IsBarScreen(_screen)) {
    LoggerUtil::LogWarning(LoggerTags::Navigation, "Navigation refused: no screen {0} in the bar",
                           static_cast<int32_t>(_screen));
    return;
  }
  // Resolved on each run and not kept, so the command uses whatever is bound when it executes.
  auto navigation = Containers::TryResolve<IUC_HomeNavigateToScreen>();
  if (!navigation) {
    LoggerUtil::LogWarning(LoggerTags::Navigation,
                           "Navigation refused: this scene has no home navigation");
    return;
  }
  navigation->NavigateTo(_screen, _section,
                         _shouldCloseAllPopUps == NavigationOptions::CloseAllPopups);
}

}  // namespace zq
