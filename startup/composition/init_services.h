// InitServices: what the start-up starts once the bundles are in (IInitServices). The local
// notification managers follow the caches of this pass (a restart rebuilt them), the configured
// reminders are scheduled from this start, and the crash-reporting hub is started through the
// Init scene's UC_InitializeAppCenter.
#pragma once

#include "startup/init/i_init_services.h"

namespace zq {

class InitServices final : public IInitServices {
 public:
  void InitializeLocalNotifications() override;
  void InitializeAppCenter() override;
};

}  // namespace zq
