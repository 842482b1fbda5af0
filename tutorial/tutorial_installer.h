// TutorialInstaller: binds ITutorialManager (and the UI manager's ITutorialPlayingQuery) to one
// TutorialManager over the game's host in the project container; RegisterTutorialComponents
// names the dialog panel for the "tutorial" bundle's templates.
#pragma once

#include "platform/di/container.h"

namespace zq {

class TutorialInstaller {
 public:
  static void Install(di::Container& project);
};

void RegisterTutorialComponents();

}  // namespace zq
