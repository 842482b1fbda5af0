/*
 * Checks a requested screen index and the presence of a home scene, then hands the move to that
 * scene.
 */
#include "economy/navigation/uc_home_navigate_to_screen.h"

#include <memory>

#include "economy/navigation/i_home_screen_navigation.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "ui/manager/ui_manager.h"

namespace zq {

void UC_HomeNavigateToScreen::NavigateTo(int32_t pScreenIndex, int32_t pSectionIndex,
                                         bool shouldCloseAllPopUps) {
  std::shared_ptr<IHomeScreenNavigation> home = Containers::TryResolve<IHomeScreenNavigation>();
  // The range check has to precede the cast to NavBarTaps further down: -1 and 5 are both refused.
  // The section index is passed on unchecked.
  if (!IsNavBarScreen(pScreenIndex)) {
    LoggerUtil::LogError(LoggerTags::Navigation, "No home screen with index {0}", pScreenIndex);
  } else if (!home) {
    LoggerUtil::LogError(LoggerTags::Navigation, "No home scene to navigate to screen {0}",
                         pScreenIndex);
  } else {
    if (shouldCloseAllPopUps) {
      if (UIManager* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>()) ui->ClosePopUps();
    }
    home->GoToScreen(static_cast<NavBarTaps>(pScreenIndex), pSectionIndex);
  }
  // Reached on the refused paths too, so the object must not be used after NavigateTo.
  ForceRecycle();
}

}  // namespace zq
