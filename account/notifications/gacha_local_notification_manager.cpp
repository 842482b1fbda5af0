/*
 * Keeps the pending notification of each gacha kind in step with the timed-reward cache.
 * Resubscribe attaches a listener to the cache the locator returns at that moment, and a collected
 * reward then reaches OnTimeGachaCollected, which cancels the kind's old notification and
 * schedules the next. timedRewards_ and handle_ together describe the one live subscription, so
 * they change together. The listener captures a raw this, so Unsubscribe has to run before the
 * object is gone.
 */
#include "account/notifications/gacha_local_notification_manager.h"

#include "backend/offers/ds_cache_offers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"

namespace zq {

GachaLocalNotificationManager::GachaLocalNotificationManager(
    std::shared_ptr<IScheduleLocalNotifications> scheduler, LocalizeFactory localizeFactory)
    : _scheduleLocalNotifications(std::move(scheduler)),
      _localizeFactory(std::move(localizeFactory)),
      _message{{Server::ETimedGachaTypes::Daily, "Notification_Message_Daily_Gacha"},
               {Server::ETimedGachaTypes::Timed, "Notification_Message_Timed_Gacha"}} {}

GachaLocalNotificationManager::~GachaLocalNotificationManager() {
  Unsubscribe();
}

int32_t GachaLocalNotificationManager::NotificationId(Server::ETimedGachaTypes type) {
  return NotificationTextHash(type == Server::ETimedGachaTypes::Daily ? "Daily" : "Timed");
}

void GachaLocalNotificationManager::Initialize() {
  if (_localizeFactory) _localizationManager = _localizeFactory();
  Resubscribe();
  LoggerUtil::Log(LoggerTags::Notifications, "Initialized GachaLocalNotificationManager");
}

void GachaLocalNotificationManager::Dispose() {
  Unsubscribe();
}

void GachaLocalNotificationManager::Resubscribe() {
  if (!_localizationManager && _localizeFactory) _localizationManager = _localizeFactory();
  std::shared_ptr<DS_Cache_TimedRewards> cache =
      UniqueInstanceLocator::GetClass<DS_Cache_TimedRewards>();
  // The same cache means the listener is already attached; adding it again would handle each
  // reward twice.
  if (cache == timedRewards_.lock()) return;
  Unsubscribe();
  timedRewards_ = cache;
  handle_ = cache->OnTimedRewardCollected.Add(
      [this](const Server::TimedReward& reward) { OnTimeGachaCollected(reward); });
}

void GachaLocalNotificationManager::Unsubscribe() {
  // A cache that is already destroyed is skipped. Clearing both members lets Dispose and then the
  // destructor call this without removing the handle twice.
  if (auto cache = timedRewards_.lock()) cache->OnTimedRewardCollected.Remove(handle_);
  timedRewards_.reset();
  handle_ = {};
}

void GachaLocalNotificationManager::OnTimeGachaCollected(const Server::TimedReward& timedReward) {
  auto message = _message.find(timedReward.rewardType);
  if (message == _message.end() || !_scheduleLocalNotifications) return;
  const int32_t id = NotificationId(timedReward.rewardType);
  // Cancelling before the delay check means that a negative wait leaves no outdated notification
  // pending. A wait of 0 is still scheduled.
  _scheduleLocalNotifications->CancelScheduledLocalNotification(id);
  if (timedReward.secondsToWait < 0) {
    LoggerUtil::LogError(LoggerTags::Notifications, "Gacha timer {0} waits {1} s; not scheduled",
                         timedReward.id, timedReward.secondsToWait);
    return;
  }
  std::string title = _localizationManager ? _localizationManager->GetText("app_game") : "app_game";
  std::string text =
      _localizationManager ? _localizationManager->GetText(message->second) : message->second;
  _scheduleLocalNotifications->ScheduleLocalNotification(
      LocalNotificationData(id, std::move(title), std::move(text), timedReward.secondsToWait));
}

}  // namespace zq
