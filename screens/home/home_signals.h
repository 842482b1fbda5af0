// Signals of the Home scene's own screens, declared on the scene's signal bus by its installer.
#pragma once

#include "economy/navigation/nav_bar_taps.h"

namespace zq {

// The bottom bar selected a tab (fired by the tab itself, once per selection).
struct OnTabSelectedSignal {
  NavBarTaps NavBarTap = NavBarTaps::None;
};

// The unit post-roll panel opened and closed (the tutorial waits for them).
struct UnitPanelOpenedSignal {};
struct UnitPanelClosedSignal {};

}  // namespace zq
