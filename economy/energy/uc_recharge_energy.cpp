/*
 * Performs one recharge step: synchronises with the server clock, then applies a single clamped
 * increase to the cached energy balance. Apply and Fail end the step by settling promise_, which
 * also sets off the recycling. Whether a step is due is not checked here; the caller decides that
 * before calling Recharge.
 */
#include "economy/energy/uc_recharge_energy.h"

#include "backend/currencies/ds_cache_player_currencies.h"
#include "backend/progression/ds_cache_user_progression.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/time/i_server_time_system.h"
#include "match/engine/balancing/formulas_manager.h"
#include "ui/manager/general_utils.h"

namespace zq {

namespace {
constexpr const char* kEnergy = "EN";
}  // namespace

Promise<>& UC_RechargeEnergy::Recharge() {
  // Attached first, so the early failure below recycles the object too.
  promise_.Finally(DelayedRecycle);
  if (!UniqueInstanceLocator::HasBuilder<IServerTimeSystem>()) {
    Fail(ZqError(ZqErrorCode::Unknown, "Recharge: no server clock"));
    return promise_;
  }
  auto self = Self<UC_RechargeEnergy>();
  // The clock may answer after this object has been recycled; the check in both handlers keeps a
  // late answer from acting on another use.
  const uint64_t generation = PoolGeneration();
  UniqueInstanceLocator::GetRegisteredClass<IServerTimeSystem>()
      ->SynchWithServerTime()
      .OnSuccess([self, generation](const base::TimePoint&) {
        if (self->IsServing(generation)) self->Apply();
      })
      .OnFail([self, generation](const ZqError& error) {
        if (self->IsServing(generation)) self->Fail(error);
      });
  return promise_;
}

void UC_RechargeEnergy::Apply() {
  auto cache = UniqueInstanceLocator::GetRegisteredClass<IDS_Cache_PlayerCurrencies>();
  std::shared_ptr<PlayerDataCurrency> energy;
  // A read that succeeds without yielding a record counts as a missing currency, so the code below
  // can rely on energy being set.
  if (ZqError read = cache->GetCurrency(kEnergy, energy); !read.IsSuccess() || !energy) {
    Fail(read.IsSuccess() ? ZqError(ZqErrorCode::CurrencyDoesNotExistOnDictionary, kEnergy) : read);
    return;
  }
  const int32_t level = UniqueInstanceLocator::GetClass<DS_Cache_UserProgression>()->level;
  const int32_t maximum = FormulasManager::GetMaxRechargeValue(kEnergy, level);
  const int32_t increase = FormulasManager::GetRechargeIncrease(kEnergy);
  // The step is clamped here, not by the cache, so a balance above the level maximum (a
  // purchase) is brought down to it only by a step, as the header expects.
  int64_t target = int64_t{energy->amount} + increase;
  // With a maximum of 30 and an increase of 1, a balance of 29 becomes 30, 30 stays at 30 with a
  // delta of 0, and 45 drops to 30 with a delta of -15.
  if (target > maximum) target = maximum;
  if (target < 0) target = 0;
  int32_t finalAmount = 0;
  // The cache takes a change and not a new amount, so the clamped target is turned back into a
  // difference.
  const int32_t delta = static_cast<int32_t>(target - energy->amount);
  // Called even for a delta of 0, because the call also asks the cache to renew the last recharge
  // time, from which the next step is counted.
  if (ZqError changed = cache->ModifyCurrency(kEnergy, delta, 0, finalAmount,
                                              /*pForceUpdateLastRechargeTime=*/true,
                                              /*hasToAnimate=*/false);
      !changed.IsSuccess()) {
    Fail(changed);
    return;
  }
  promise_.Fulfill();
}

// Shared end of the failing paths: settling the promise lets the caller try again later.
void UC_RechargeEnergy::Fail(const ZqError& error) {
  GeneralUtils::DefaultErrorLogger(error);
  promise_.ReportFail(error);
}

}  // namespace zq
