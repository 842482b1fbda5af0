// Small stand-ins for the project services whose subsystems are not built yet (the app analytics
// start, the tutorial). Each sits behind the contract the real service will bind, says so in one
// log line, and otherwise does nothing. Each stand-in is replaced when its own subsystem is
// built; nothing outside the composition root names them.
#pragma once

#include "startup/init/i_init_services.h"
#include "ui/manager/ui_manager.h"

namespace zq {

// What the start-up starts after the bundles: the notification managers follow the caches of
// this pass (a restart rebuilt them), the configured reminders are scheduled from this start,
// and the app analytics, which only says so.
class StandInInitServices final : public IInitServices {
 public:
  void InitializeLocalNotifications() override;
  void InitializeAppCenter() override;
};

// The tutorial: no chapter ever plays, so the back key is never held back.
class ITutorialManager : public ITutorialPlayingQuery {};

class StandInTutorialManager final : public ITutorialManager {
 public:
  bool IsPlayingTutorialChapter() override { return false; }
};

}  // namespace zq
