/*
 * Starts the optional services around the clearing of the loading display and goes on in either
 * case: a project without IInitServices gets a warning, not a failed step.
 */
#include "startup/init/init_services_step.h"

#include "frame/locator/containers.h"
#include "frame/logging/logger_util.h"
#include "startup/init/i_init_services.h"
#include "startup/init/p_init_scene.h"

namespace zq {

void InitServicesStep::Run(InitStepResult result) {
  auto services = Containers::TryResolve<IInitServices>();
  if (services) services->InitializeLocalNotifications();
  // Without a current scene only the display calls are skipped.
  if (P_InitScene* scene = P_InitScene::Current()) {
    scene->SetStatus("");
    scene->HideProgress();
  }
  if (services) {
    services->InitializeAppCenter();
    LoggerUtil::Log(LoggerTags::Default, "Local notifications and app analytics started");
  } else {
    LoggerUtil::LogWarning(LoggerTags::Default, "No local notifications or app analytics to start");
  }
  result.Continue();
}

}  // namespace zq
