/*
 * Overrides the gain animation's step so that it writes an absolute balance instead of adding to
 * it. The cache is read first only to prove that the currency exists; the repository then does the
 * write. The step's promise is already settled when it is returned.
 */
#include "economy/currencies/uc_set_currency_with_animation.h"

#include "backend/currencies/ds_cache_player_currencies.h"
#include "backend/currencies/r_player_currencies.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"

namespace zq {

Promise<int32_t>& UC_SetCurrencyWithAnimation::ModifyCurrency() {
  const Server::Currency& currency = CurrencyToUpdate();
  std::shared_ptr<PlayerDataCurrency> current;
  ZqError status =
      UniqueInstanceLocator::GetRegisteredClass<IDS_Cache_PlayerCurrencies>()->GetCurrency(
          currency.Id, current);
  if (!status.IsSuccess()) {
    setPromise_.ReportFail(status);
    return setPromise_;
  }
  ObjectPool::Get<R_PlayerCurrencies>()->SetCurrency(currency, true);
  setPromise_.Fulfill(currency.Amount);
  return setPromise_;
}

void UC_SetCurrencyWithAnimation::OnRecycled() {
  UC_UpdateCurrencyWithAnimationBase::OnRecycled();
  // The base resets only its own promise, so this one must be readied here for the next use of the
  // pooled object.
  setPromise_.Reset();
}

}  // namespace zq
