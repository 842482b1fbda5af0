// IUC_HomeNavigateToScreen: moves the home scene to a bottom-bar screen and one of its sections,
// first closing every open popup when asked. The Home scene binds it; outside Home nothing does,
// and the navigation commands refuse to run.
#pragma once

#include <cstdint>

#include "records/announcement_records.h"

namespace zq {

class IUC_HomeNavigateToScreen {
 public:
  virtual ~IUC_HomeNavigateToScreen() = default;
  virtual void NavigateTo(Server::NavBarTaps screen, int32_t section, bool closeAllPopups) = 0;
};

}  // namespace zq
