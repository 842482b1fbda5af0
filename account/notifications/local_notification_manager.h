// LocalNotificationManager: schedules the configured reminders of the "LocalNotificationsConfig"
// asset. It asks the device for permission to notify when it is made; each Initialize (the init
// scene calls it on every pass, restarts included) loads the asset and, for each reminder in
// order, cancels the reminder's id and schedules it anew, so every reminder is pending once and
// counts from this start. An asset that cannot be loaded schedules nothing (logged).
#pragma once

#include <functional>
#include <memory>

#include "account/notifications/i_schedule_local_notifications.h"
#include "account/notifications/local_notifications_config.h"
#include "frame/localization/i_localization_manager.h"

namespace zq {

class ILocalNotificationManager {
 public:
  virtual ~ILocalNotificationManager() = default;
  virtual void Initialize() = 0;
};

class LocalNotificationManager final
    : public ILocalNotificationManager,
      public std::enable_shared_from_this<LocalNotificationManager> {
 public:
  using LocalizeFactory = std::function<std::shared_ptr<ILocalizationManager>()>;
  using ConfigLoaded = std::function<void(std::shared_ptr<LocalNotificationsConfig>)>;
  // Loads the configuration and hands it on (not at all when it cannot be loaded).
  using ConfigLoader = std::function<void(ConfigLoaded)>;

  // An empty loader loads the asset from its bundle; an empty clock is the device's local time.
  LocalNotificationManager(std::shared_ptr<IScheduleLocalNotifications> scheduler,
                           LocalizeFactory localizeFactory, ConfigLoader loader = {},
                           LocalTimeSource localTime = {});

  void Initialize() override;

 private:
  void Refresh();
  static void LoadFromBundle(ConfigLoaded onLoaded);

  std::shared_ptr<IScheduleLocalNotifications> _scheduleLocalNotifications;
  std::shared_ptr<LocalNotificationsConfig> _localNotificationsConfig;
  LocalizeFactory localizeFactory_;
  ConfigLoader loader_;
  LocalTimeSource localTime_;
  uint64_t pass_ = 0;
};

}  // namespace zq
