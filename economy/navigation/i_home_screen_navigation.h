// IHomeScreenNavigation: the home scene's side of a screen change. The home scene binds itself
// in its scene container; GoToScreen moves the screen navigation to the screen and section and
// selects the bar's tab.
#pragma once

#include <cstdint>

#include "economy/navigation/nav_bar_taps.h"

namespace zq {

class IHomeScreenNavigation {
 public:
  virtual ~IHomeScreenNavigation() = default;
  virtual void GoToScreen(NavBarTaps screen, int32_t sectionIndex) = 0;
};

}  // namespace zq
