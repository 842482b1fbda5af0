// NavigateToScreen: moves the home scene to a bottom-bar screen and section at once, through the
// IUC_HomeNavigateToScreen the current scene binds, closing every open popup first when its
// option says so (banner and announcement actions never do).
//
//   NavigateToScreen(Server::NavBarTaps::Shop, 2,
//   NavigateToScreen::NavigationOptions::CloseAllPopups)
//       .Execute();
//
// Outside Home (no navigation bound) or with a screen the bar does not have, it logs a warning
// and does nothing.
#pragma once

#include <cstdint>

#include "records/announcement_records.h"
#include "ui/commands/i_command.h"

namespace zq {

class NavigateToScreen : public ICommand {
 public:
  enum class NavigationOptions : int32_t { CloseAllPopups = 0, DontClosePopups = 1 };

  NavigateToScreen(Server::NavBarTaps screen, int32_t section,
                   NavigationOptions shouldCloseAllPopUps);

  void Execute() override;

 private:
  Server::NavBarTaps _screen;
  int32_t _section;
  NavigationOptions _shouldCloseAllPopUps;
};

}  // namespace zq
