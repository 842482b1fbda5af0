/*
 * Listens to the currency and progression caches and turns their latest values into one pending
 * notification. Both callbacks store what they receive and then run the same scheduling step,
 * which does nothing until both values are present. The caches are held weakly, so the manager
 * never keeps a replaced cache alive, and its event handles are meaningful only together with the
 * caches they came from.
 */
#include "account/notifications/energy_local_notification_manager.h"

#include "backend/currencies/ds_cache_player_currencies.h"
#include "backend/progression/ds_cache_user_progression.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "match/engine/balancing/formulas_manager.h"

namespace zq {

// The id is computed once from the currency key, so each cancel addresses the same notification
// that an earlier schedule created.
EnergyLocalNotificationManager::EnergyLocalNotificationManager(
    std::shared_ptr<IScheduleLocalNotifications> scheduler, LocalizeFactory localizeFactory,
    CurrencyFormula getMaxRechargeValue, CurrencyFormula getRechargeTime)
    : _scheduleLocalNotifications(std::move(scheduler)),
      _localizeFactory(std::move(localizeFactory)),
      _getMaxRechargeValue(std::move(getMaxRechargeValue)),
      _getRechargeTime(std::move(getRechargeTime)),
      _notificationId(NotificationTextHash(kEnergy)) {}

std::shared_ptr<EnergyLocalNotificationManager> EnergyLocalNotificationManager::WithBalancing(
    std::shared_ptr<IScheduleLocalNotifications> scheduler, LocalizeFactory localizeFactory) {
  return std::make_shared<EnergyLocalNotificationManager>(
      std::move(scheduler), std::move(localizeFactory), &FormulasManager::GetMaxRechargeValue,
      &FormulasManager::GetRechargeTime);
}

// The registered callbacks capture this object, so they must be gone before it is.
EnergyLocalNotificationManager::~EnergyLocalNotificationManager() {
  Unsubscribe();
}

void EnergyLocalNotificationManager::Initialize() {
  if (_localizeFactory) _localizationManager = _localizeFactory();
  Resubscribe();
  LoggerUtil::Log(LoggerTags::Notifications, "Initialized EnergyLocalNotificationManager");
}

void EnergyLocalNotificationManager::Dispose() {
  Unsubscribe();
}

void EnergyLocalNotificationManager::Resubscribe() {
  // Tries the factory again while there is no localization manager, for example when this runs
  // before Initialize.
  if (!_localizationManager && _localizeFactory) _localizationManager = _localizeFactory();
  if (!UniqueInstanceLocator::HasBuilder<IDS_Cache_PlayerCurrencies>()) return;
  std::shared_ptr<IDS_Cache_PlayerCurrencies> currencies =
      UniqueInstanceLocator::GetRegisteredClass<IDS_Cache_PlayerCurrencies>();
  std::shared_ptr<DS_Cache_UserProgression> progression =
      UniqueInstanceLocator::GetClass<DS_Cache_UserProgression>();
  // With the same two caches the listeners are already in place; going on would only redo the
  // work. A destroyed cache locks to null and so differs from a live one.
  if (currencies == currencies_.lock() && progression == progression_.lock()) return;
  // Must come before the weak pointers are overwritten, since the old handles can only be removed
  // from the old caches.
  Unsubscribe();
  currencies_ = currencies;
  progression_ = progression;
  currencyHandle_ = currencies->OnChangeCallbacks().Add(
      [this](const std::shared_ptr<PlayerDataCurrency>& currency, bool hasToAnimate) {
        OnCurrencyUpdated(currency, hasToAnimate);
      });
  progressionHandle_ = progression->OnUserProgressionUpdated.Add(
      [this](const Server::UserProgression& p) { UpdateUserProgression(p); });
  // Fresh caches may already hold the state (a restart loads them before asking here).
  std::shared_ptr<PlayerDataCurrency> energy;
  if (currencies->GetCurrency(kEnergy, energy) == ZqError::Success && energy) {
    _playerDataCurrency = *energy;
  }
  // A level of 0 means nothing is loaded yet, so the last known level stays.
  if (progression->level > 0) _userLevel = progression->level;
  Schedule();
}

// Skips caches that are already destroyed. Clearing the pointers makes a second call harmless, as
// when the destructor follows Dispose.
void EnergyLocalNotificationManager::Unsubscribe() {
  if (auto currencies = currencies_.lock()) currencies->OnChangeCallbacks().Remove(currencyHandle_);
  if (auto progression = progression_.lock()) {
    progression->OnUserProgressionUpdated.Remove(progressionHandle_);
  }
  currencies_.reset();
  progression_.reset();
  currencyHandle_ = {};
  progressionHandle_ = {};
}

// Changes to other currencies leave the pending notification alone.
void EnergyLocalNotificationManager::OnCurrencyUpdated(
    const std::shared_ptr<PlayerDataCurrency>& playerDataCurrency, bool) {
  if (!playerDataCurrency || playerDataCurrency->name != kEnergy) return;
  _playerDataCurrency = *playerDataCurrency;
  Schedule();
}

void EnergyLocalNotificationManager::UpdateUserProgression(
    const Server::UserProgression& userProgression) {
  _userLevel = userProgression.level;
  Schedule();
}

// Example: a maximum of 30, an amount of 27 and 600 seconds per unit leave 3 missing units and a
// delay of 1800 seconds. A missing formula counts as 0, which ends in no notification.
void EnergyLocalNotificationManager::Schedule() {
  if (_userLevel <= 0 || !_playerDataCurrency || !_scheduleLocalNotifications) return;
  const int32_t max = _getMaxRechargeValue ? _getMaxRechargeValue(kEnergy, _userLevel) : 0;
  const int32_t secondsPerUnit = _getRechargeTime ? _getRechargeTime(kEnergy, _userLevel) : 0;
  // Cancels before the checks below, so that energy which has become full, or exceeds the maximum,
  // also removes the earlier reminder.
  _scheduleLocalNotifications->CancelScheduledLocalNotification(_notificationId);
  const int64_t missing = static_cast<int64_t>(max) - _playerDataCurrency->amount;
  if (missing <= 0) return;
  // A delay past the 32-bit range (a broken balancing) is held at its largest value.
  const int64_t delay =
      std::min<int64_t>(static_cast<int64_t>(secondsPerUnit) * missing, INT32_MAX);
  if (delay <= 0) return;
  // Without a localization manager the text keys themselves are shown.
  std::string title = _localizationManager ? _localizationManager->GetText("app_game") : "app_game";
  std::string message = _localizationManager
                            ? _localizationManager->GetText("Notification_Message_Energy_Bar")
                            : "Notification_Message_Energy_Bar";
  _scheduleLocalNotifications->ScheduleLocalNotification(LocalNotificationData(
      _notificationId, std::move(title), std::move(message), static_cast<int32_t>(delay)));
}

}  // namespace zq
