// EnergyLocalNotificationManager: keeps one local notification pending for the moment the
// energy ("EN") is full again: whenever the energy or the player's level changes it cancels
// the pending one and, when energy is missing, schedules it (seconds per unit at the level ×
// missing units; the progress towards the next unit is not counted). Nothing is scheduled until
// both an energy balance and a level above 0 are known.
//
// It listens to the balance cache and the progression cache. A game restart rebuilds those
// caches, so the start-up calls Resubscribe on every pass: the manager moves its listeners to
// the current caches and schedules from what they already hold.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "account/notifications/i_schedule_local_notifications.h"
#include "backend/currencies/player_data_currency.h"
#include "base/event.h"
#include "frame/localization/i_localization_manager.h"
#include "platform/di/lifecycle.h"
#include "records/shared_values.h"

namespace zq {

class IDS_Cache_PlayerCurrencies;
class DS_Cache_UserProgression;

class IEnergyLocalNotificationManager {
 public:
  virtual ~IEnergyLocalNotificationManager() = default;
  // Follows the caches a restart rebuilt (see above).
  virtual void Resubscribe() = 0;
};

class EnergyLocalNotificationManager final : public IEnergyLocalNotificationManager,
                                             public di::IInitializable,
                                             public di::IDisposable {
 public:
  using LocalizeFactory = std::function<std::shared_ptr<ILocalizationManager>()>;
  using CurrencyFormula = std::function<int32_t(const std::string&, int32_t)>;

  static constexpr const char* kEnergy = "EN";

  EnergyLocalNotificationManager(std::shared_ptr<IScheduleLocalNotifications> scheduler,
                                 LocalizeFactory localizeFactory,
                                 CurrencyFormula getMaxRechargeValue,
                                 CurrencyFormula getRechargeTime);
  ~EnergyLocalNotificationManager() override;
  // The manager over the title's balancing (FormulasManager's maximum and recharge time).
  static std::shared_ptr<EnergyLocalNotificationManager> WithBalancing(
      std::shared_ptr<IScheduleLocalNotifications> scheduler, LocalizeFactory localizeFactory);

  void Initialize() override;
  void Dispose() override;
  void Resubscribe() override;

 private:
  void OnCurrencyUpdated(const std::shared_ptr<PlayerDataCurrency>& playerDataCurrency,
                         bool hasToAnimate);
  void UpdateUserProgression(const Server::UserProgression& userProgression);
  void Schedule();
  void Unsubscribe();

  std::shared_ptr<IScheduleLocalNotifications> _scheduleLocalNotifications;
  LocalizeFactory _localizeFactory;
  std::shared_ptr<ILocalizationManager> _localizationManager;
  CurrencyFormula _getMaxRechargeValue;
  CurrencyFormula _getRechargeTime;
  int32_t _userLevel = 0;
  std::optional<PlayerDataCurrency> _playerDataCurrency;
  int32_t _notificationId;

  std::weak_ptr<IDS_Cache_PlayerCurrencies> currencies_;
  std::weak_ptr<DS_Cache_UserProgression> progression_;
  base::EventHandle currencyHandle_;
  base::EventHandle progressionHandle_;
};

}  // namespace zq
