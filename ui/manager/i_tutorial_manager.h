// ITutorialManager: the tutorial as the rest of the game sees it. Home calls Setup each time its
// scene initialises and, on OnSetupCompleted, StartNextPendingTutorial; the UI manager holds the
// back key while IsPlayingTutorialChapter is true.
#pragma once

#include "base/event.h"
#include "ui/manager/ui_manager.h"

namespace zq {

class ITutorialManager : public ITutorialPlayingQuery {
 public:
  base::Event<void()> OnSetupCompleted;
  virtual void Setup() = 0;
  virtual void StartNextPendingTutorial() = 0;
};

}  // namespace zq
