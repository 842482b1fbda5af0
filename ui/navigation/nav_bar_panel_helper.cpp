/*
 * Wraps the requested state in a signal and hands it to the scene's bus.
 */
#include "ui/navigation/nav_bar_panel_helper.h"

#include "ui/navigation/bar_signal_bus.h"

namespace zq {

void NavBarPanelHelper::SetNavigationBottomBarStatus(
    bars::BottomNavBarSignal::AnimationType state) {
  FireOnSceneBus(bars::BottomNavBarSignal(state), "show or hide the bottom bar");
}

}  // namespace zq
