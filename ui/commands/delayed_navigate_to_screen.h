// DelayedNavigateToScreen: the same navigation as NavigateToScreen, run one frame after Execute
// on the scheduler of resumable routines (so a popup closing on the same tap finishes first).
// Each Execute schedules its own navigation: two in one frame navigate twice in the next.
#pragma once

#include <cstdint>

#include "ui/commands/i_command.h"
#include "ui/commands/navigate_to_screen.h"

namespace zq {

class DelayedNavigateToScreen : public ICommand {
 public:
  DelayedNavigateToScreen(Server::NavBarTaps screen, int32_t section,
                          NavigateToScreen::NavigationOptions shouldCloseAllPopUps);

  void Execute() override;

 private:
  NavigateToScreen _navigateToScreen;
};

}  // namespace zq
