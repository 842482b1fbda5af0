/*
 * Loads the configured reminders and hands them to the device scheduler. Initialize starts a load
 * through loader_, whose callback stores the configuration, gives it the clock and calls Refresh.
 * pass_ ties a callback to the Initialize that started it, and the weak pointer lets the manager
 * be destroyed while a load is pending. A shared_ptr must own the manager before Initialize runs,
 * or the callback finds nothing to lock and schedules nothing.
 */
#include "account/notifications/local_notification_manager.h"

#include "backend/assets/uc_load_asset.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"

namespace zq {

LocalNotificationManager::LocalNotificationManager(
    std::shared_ptr<IScheduleLocalNotifications> scheduler, LocalizeFactory localizeFactory,
    ConfigLoader loader, LocalTimeSource localTime)
    : _scheduleLocalNotifications(std::move(scheduler)),
      localizeFactory_(std::move(localizeFactory)),
      loader_(loader ? std::move(loader) : ConfigLoader(&LocalNotificationManager::LoadFromBundle)),
      localTime_(std::move(localTime)) {
  if (_scheduleLocalNotifications) _scheduleLocalNotifications->RegisterForNotifications();
}

void LocalNotificationManager::Initialize() {
  // Only the latest pass schedules: a load that answers after a newer one started is dropped.
  const uint64_t pass = ++pass_;
  std::weak_ptr<LocalNotificationManager> weak = weak_from_this();
  loader_([weak, pass](std::shared_ptr<LocalNotificationsConfig> config) {
    auto self = weak.lock();
    // If passes 1 and 2 both start before either load answers, pass_ is 2, so the answer to pass 1
    // is dropped whichever arrives first.
    if (!self || pass != self->pass_ || !config) return;
    self->_localNotificationsConfig = std::move(config);
    if (self->localTime_) self->_localNotificationsConfig->SetLocalTimeSource(self->localTime_);
    self->Refresh();
  });
}

void LocalNotificationManager::Refresh() {
  if (!_scheduleLocalNotifications || !_localNotificationsConfig) return;
  // Asked for on each refresh, so the texts come from the manager the factory returns now; the
  // shared_ptr keeps it alive while the reminders use the raw pointer.
  std::shared_ptr<ILocalizationManager> localization =
      localizeFactory_ ? localizeFactory_() : nullptr;
  for (const auto& reminder : _localNotificationsConfig->GetLocalNotificationsData()) {
    _scheduleLocalNotifications->CancelScheduledLocalNotification(reminder->GetId());
    reminder->ScheduleLocalNotification(*_scheduleLocalNotifications, localization.get());
  }
  LoggerUtil::Log(LoggerTags::Notifications, "Scheduled {0} configured reminders",
                  _localNotificationsConfig->GetLocalNotificationsData().size());
}

void LocalNotificationManager::LoadFromBundle(ConfigLoaded onLoaded) {
  ObjectPool::Get<UC_LoadAsset>()
      ->LoadAsset<LocalNotificationsConfig>(LocalNotificationsConfig::kBundle,
                                            LocalNotificationsConfig::kAsset,
                                            LoadingAssetType::Synchronous)
      .OnSuccess(
          [onLoaded](const std::shared_ptr<LocalNotificationsConfig>& config) { onLoaded(config); })
      .OnFail([](const ZqError& error) {
        // onLoaded is not called on failure, so a configuration from an earlier pass and its
        // pending notifications stay as they are.
        LoggerUtil::LogError(LoggerTags::Notifications, "No configured reminders scheduled: {0}",
                             error.ToString());
      });
}

}  // namespace zq
