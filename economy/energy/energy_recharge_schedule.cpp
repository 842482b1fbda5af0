/*
 * Derives the wait until the next energy step from the cached balance, the player's level and the
 * server clock, and starts the step when that wait is 0. Update is meant to be called repeatedly
 * and does nothing in between. It raises the in-flight flag and the step's promise lowers it,
 * whether the step succeeded or failed.
 */
#include "economy/energy/energy_recharge_schedule.h"

#include <chrono>

#include "backend/currencies/ds_cache_player_currencies.h"
#include "backend/progression/ds_cache_user_progression.h"
#include "economy/energy/uc_recharge_energy.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "frame/time/i_server_time_system.h"
#include "match/engine/balancing/formulas_manager.h"

namespace zq {

EnergyRechargeSchedule::EnergyRechargeSchedule() : inFlight_(std::make_shared<bool>(false)) {}

int64_t EnergyRechargeSchedule::SecondsToNextRecharge() const {
  // Checked first, so that calls made before these services are registered give -1 instead of
  // requesting them.
  if (!UniqueInstanceLocator::HasBuilder<IServerTimeSystem>() ||
      !UniqueInstanceLocator::HasBuilder<IDS_Cache_PlayerCurrencies>()) {
    return -1;
  }
  std::shared_ptr<PlayerDataCurrency> energy;
  if (!UniqueInstanceLocator::GetRegisteredClass<IDS_Cache_PlayerCurrencies>()
           ->GetCurrency("EN", energy)
           .IsSuccess() ||
      !energy) {
    return -1;
  }
  const int32_t level = UniqueInstanceLocator::GetClass<DS_Cache_UserProgression>()->level;
  const int32_t maximum = FormulasManager::GetMaxRechargeValue("EN", level);
  const int32_t step = FormulasManager::GetRechargeTime("EN", level);
  if (maximum <= 0 || step <= 0 || energy->amount >= maximum) return -1;
  const base::TimePoint now =
      UniqueInstanceLocator::GetRegisteredClass<IServerTimeSystem>()->GetServerTime();
  const base::TimePoint due = energy->lastRechargeTime + std::chrono::seconds(step);
  // An overdue step gives 0 however late it is, so a negative result can only be the -1 above.
  if (now >= due) return 0;
  // Rounded up: a countdown shows 1 until the step is due.
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(due - now).count();
  // 1 ms left gives 1, 1000 ms gives 1 and 1001 ms gives 2. Plain division would reach 0 up to a
  // second early, and Update would start the step then.
  return (left + 999) / 1000;
}

bool EnergyRechargeSchedule::Update() {
  if (*inFlight_ || SecondsToNextRecharge() != 0) return false;
  *inFlight_ = true;
  // The flag has to be up before this call: if the promise settles at once, raising it afterwards
  // would leave it up and block later steps.
  ObjectPool::Get<UC_RechargeEnergy>()->Recharge().Finally(
      base::Callback<void()>([flag = inFlight_] { *flag = false; }));
  return true;
}

}  // namespace zq
