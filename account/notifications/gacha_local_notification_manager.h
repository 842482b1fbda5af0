// GachaLocalNotificationManager: when a timed or daily gacha has been collected, replaces the
// pending notification of that gacha kind (id: the hash of "Timed" or "Daily") with one that
// shows when the gacha can be collected again (the new timer's secondsToWait).
//
// It listens to the timed-reward cache; a restart rebuilds it, so the start-up calls
// Resubscribe on every pass and the listener moves to the current cache.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "account/notifications/i_schedule_local_notifications.h"
#include "base/event.h"
#include "frame/localization/i_localization_manager.h"
#include "platform/di/lifecycle.h"
#include "records/gacha_records.h"

namespace zq {

class DS_Cache_TimedRewards;

class IGachaLocalNotificationManager {
 public:
  virtual ~IGachaLocalNotificationManager() = default;
  // Follows the cache a restart rebuilt (see above).
  virtual void Resubscribe() = 0;
};

class GachaLocalNotificationManager final : public IGachaLocalNotificationManager,
                                            public di::IInitializable,
                                            public di::IDisposable {
 public:
  using LocalizeFactory = std::function<std::shared_ptr<ILocalizationManager>()>;

  GachaLocalNotificationManager(std::shared_ptr<IScheduleLocalNotifications> scheduler,
                                LocalizeFactory localizeFactory);
  ~GachaLocalNotificationManager() override;

  void Initialize() override;
  void Dispose() override;
  void Resubscribe() override;

  // The notification id of a gacha kind.
  static int32_t NotificationId(Server::ETimedGachaTypes type);

 private:
  void OnTimeGachaCollected(const Server::TimedReward& timedReward);
  void Unsubscribe();

  std::shared_ptr<IScheduleLocalNotifications> _scheduleLocalNotifications;
  LocalizeFactory _localizeFactory;
  std::shared_ptr<ILocalizationManager> _localizationManager;
  std::map<Server::ETimedGachaTypes, std::string> _message;

  std::weak_ptr<DS_Cache_TimedRewards> timedRewards_;
  base::EventHandle handle_;
};

}  // namespace zq
