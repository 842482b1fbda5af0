/*
 * Forwards balance reads to the pooled repository and ties this object's return to the pool to the
 * promise it hands out.
 */
#include "economy/currencies/uc_get_player_currency.h"

#include "backend/currencies/r_player_currencies.h"
#include "frame/pool/object_pool.h"

namespace zq {

Promise<std::shared_ptr<PlayerDataCurrency>>& UC_GetPlayerCurrency::GetCurrency(
    const std::string& name) {
  auto& promise = ObjectPool::Get<R_PlayerCurrencies>()->GetCurrency(name);
  promise.Finally(RecycleMe);
  return promise;
}

Promise<std::shared_ptr<PlayerDataCurrency>>& UC_GetPlayerCurrency::GetCurrency(CurrencyType type) {
  // A number outside the enum becomes an empty code and takes the same lookup as a name would.
  return GetCurrency(CurrencyCode(type));
}

Promise<UC_GetPlayerCurrency::Currencies>& UC_GetPlayerCurrency::GetAllCurrencies() {
  auto& promise = ObjectPool::Get<R_PlayerCurrencies>()->GetAllCurrencies();
  promise.Finally(RecycleMe);
  return promise;
}

}  // namespace zq
