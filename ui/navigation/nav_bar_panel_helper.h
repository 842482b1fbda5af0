// NavBarPanelHelper: shows or hides the home scene's bottom navigation bar by firing
// BottomNavBarSignal on the scene container's signal bus. Stateless; make one where needed.
//
//   NavBarPanelHelper().SetNavigationBottomBarStatus(bars::BottomNavBarSignal::AnimationType::Hide);
//
// Without a scene container or bus the call is logged and does nothing; a bus that does not
// declare the signal (a scene without the bars) answers as the bus does for any undeclared fire.
#pragma once

#include "ui/navigation/bar_signals.h"

namespace zq {

class NavBarPanelHelper {
 public:
  void SetNavigationBottomBarStatus(bars::BottomNavBarSignal::AnimationType state);
};

}  // namespace zq
