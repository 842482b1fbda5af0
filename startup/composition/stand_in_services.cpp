/*
 * Reaches the project container through Containers to set the notification managers going, and has
 * a second start-up step that only writes a log line.
 */
#include "startup/composition/stand_in_services.h"

#include "account/notifications/energy_local_notification_manager.h"
#include "account/notifications/gacha_local_notification_manager.h"
#include "account/notifications/local_notification_manager.h"
#include "frame/locator/containers.h"
#include "frame/logging/logger_util.h"
#include "platform/di/container.h"

namespace zq {

void StandInInitServices::InitializeLocalNotifications() {
  di::Container* project = Containers::Project();
  if (!project) return;
  // Each manager is looked up on its own, so one that is not bound is skipped and the others still
  // get their call.
  if (auto gacha = project->TryResolve<IGachaLocalNotificationManager>()) gacha->Resubscribe();
  if (auto energy = project->TryResolve<IEnergyLocalNotificationManager>()) energy->Resubscribe();
  if (auto reminders = project->TryResolve<ILocalNotificationManager>()) reminders->Initialize();
}

void StandInInitServices::InitializeAppCenter() {
  LoggerUtil::Log(LoggerTags::Default, "App analytics started");
}

}  // namespace zq
