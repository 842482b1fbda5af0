// Small stand-ins for the project services whose subsystems are not built yet (the tutorial).
// Each sits behind the contract the real service will bind and otherwise does nothing. Each
// stand-in is replaced when its own subsystem is built; nothing outside the composition root
// names them.
#pragma once

#include "ui/manager/ui_manager.h"

namespace zq {

// The tutorial: no chapter ever plays, so the back key is never held back.
class ITutorialManager : public ITutorialPlayingQuery {};

class StandInTutorialManager final : public ITutorialManager {
 public:
  bool IsPlayingTutorialChapter() override { return false; }
};

}  // namespace zq
