/*
 * Applies a signed change to a cached balance and reports the result through its own promise.
 * ModifyCurrency stores the request in fields, then calls Apply directly or after the clock
 * synchronisation, and Apply forwards to the repository. The fields and promise belong to one
 * request at a time and are cleared on recycling.
 */
#include "economy/currencies/uc_modify_currency.h"

#include <limits>

#include "backend/currencies/ds_cache_player_currencies.h"
#include "backend/currencies/r_player_currencies.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "frame/time/i_server_time_system.h"
#include "match/engine/balancing/formulas_manager.h"

namespace zq {

bool UC_ModifyCurrency::IsRechargeable(const std::string& name) {
  // The formulas manager's -1 is read as no recharge configuration.
  return FormulasManager::GetRechargeIncrease(name) != -1;
}

Promise<int32_t>& UC_ModifyCurrency::ModifyCurrency(const std::string& name, int32_t delta,
                                                    bool hasToAnimate) {
  promise_.Finally(DelayedRecycle);
  name_ = name;
  delta_ = delta;
  if (name == "ADS") {
    promise_.Fulfill(0);
    return promise_;
  }
  // With no time system registered, even a rechargeable currency is changed at once, without
  // synchronisation.
  if (!IsRechargeable(name) || !UniqueInstanceLocator::HasBuilder<IServerTimeSystem>()) {
    Apply(hasToAnimate);
    return promise_;
  }
  auto self = Self<UC_ModifyCurrency>();
  // The object may be recycled and serve another request before the clock answers. The shared
  // pointer keeps it alive, and the generation shows whether it still serves this one, so a stale
  // answer is ignored.
  const uint64_t generation = PoolGeneration();
  UniqueInstanceLocator::GetRegisteredClass<IServerTimeSystem>()
      ->SynchWithServerTime()
      .OnSuccess([self, generation, hasToAnimate](const base::TimePoint&) {
        if (self->IsServing(generation)) self->Apply(hasToAnimate);
      })
      .OnFail([self, generation](const ZqError& error) {
        if (self->IsServing(generation)) self->promise_.ReportFail(error);
      });
  return promise_;
}

void UC_ModifyCurrency::Apply(bool hasToAnimate) {
  // The cache would silently stop a gain at the largest balance; a grant that large is a
  // broken amount, refused as a whole.
  std::shared_ptr<PlayerDataCurrency> current;
  auto cache = UniqueInstanceLocator::GetRegisteredClass<IDS_Cache_PlayerCurrencies>();
  // The sum is made in 64 bits because it could overflow in 32: 2147483000 + 1000 is 2147484000,
  // above 2147483647, so it is refused. Debits and unreadable balances skip this check and are
  // left to the repository.
  if (delta_ > 0 && cache->GetCurrency(name_, current).IsSuccess() && current &&
      static_cast<int64_t>(current->amount) + delta_ > std::numeric_limits<int32_t>::max()) {
    promise_.ReportFail(
        ZqError(ZqErrorCode::SettingPlayerCurrenciesFailed, "Amount out of range: " + name_ + " " +
                                                                std::to_string(current->amount) +
                                                                " + " + std::to_string(delta_)));
    return;
  }
  auto self = Self<UC_ModifyCurrency>();
  ObjectPool::Get<R_PlayerCurrencies>()
      ->ModifyCurrency(name_, delta_, hasToAnimate)
      .OnSuccess([self](const int32_t& amount) { self->promise_.Fulfill(amount); })
      .OnFail([self](const ZqError& error) { self->promise_.ReportFail(error); });
}

void UC_ModifyCurrency::OnRecycled() {
  promise_.Reset();
  name_.clear();
  delta_ = 0;
}

}  // namespace zq
