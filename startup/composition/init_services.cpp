/*
 * Starts the local notification managers and the crash-reporting hub, looking them up in the
 * containers at call time and keeping no members, so a repeated call works with whatever is bound
 * by then.
 */
#include "startup/composition/init_services.h"

#include "account/notifications/energy_local_notification_manager.h"
#include "account/notifications/gacha_local_notification_manager.h"
#include "account/notifications/local_notification_manager.h"
#include "frame/locator/containers.h"
#include "frame/logging/logger_util.h"
#include "platform/di/container.h"
#include "startup/composition/uc_initialize_app_center.h"

namespace zq {

void InitServices::InitializeLocalNotifications() {
  di::Container* project = Containers::Project();
  // Without a project container the call ends silently.
  if (!project) return;
  // Each manager is looked up on its own, so one that is not bound does not hold back the others.
  if (auto gacha = project->TryResolve<IGachaLocalNotificationManager>()) gacha->Resubscribe();
  if (auto energy = project->TryResolve<IEnergyLocalNotificationManager>()) energy->Resubscribe();
  if (auto reminders = project->TryResolve<ILocalNotificationManager>()) reminders->Initialize();
}

void InitServices::InitializeAppCenter() {
  // The Init scene's own use case; outside an Init scene (a container made in code) one made here.
  std::shared_ptr<IInitializeAppCenter> start = Containers::TryResolve<IInitializeAppCenter>();
  if (!start) start = std::make_shared<UC_InitializeAppCenter>();
  start->Initialize();
}

}  // namespace zq
