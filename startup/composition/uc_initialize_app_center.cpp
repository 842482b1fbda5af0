/*
 * Starts the crash-reporting hub through the component held in the project container and logs the
 * outcome; a missing container or component ends in a warning.
 */
#include "startup/composition/uc_initialize_app_center.h"

#include "frame/locator/containers.h"
#include "frame/logging/logger_util.h"
#include "platform/di/container.h"
#include "startup/composition/app_center_behavior.h"

namespace zq {

void UC_InitializeAppCenter::Initialize() {
  di::Container* project = Containers::Project();
  std::shared_ptr<AppCenterBehavior> behavior =
      project ? project->TryResolve<AppCenterBehavior>() : nullptr;
  if (!behavior) {
    LoggerUtil::LogWarning(LoggerTags::Default, "No crash-reporting hub to start");
    return;
  }
  // A repeated call ends here, so a hub that already runs is neither started nor logged again.
  if (behavior->IsStarted()) return;
  if (behavior->StartIfNeeded()) {
    LoggerUtil::Log(LoggerTags::Default, "App analytics started");
  } else {
    LoggerUtil::LogWarning(LoggerTags::Default,
                           "App analytics not started: the crash-reporting hub stays off");
  }
}

}  // namespace zq
