/*
 * Passes listeners on to the registered balance cache, which holds them, so this object is needed
 * only for the length of one call. Each method changes the cache's list first and recycles last.
 */
#include "economy/currencies/uc_currency_subscription.h"

#include "backend/currencies/ds_cache_player_currencies.h"
#include "frame/locator/unique_instance_locator.h"

namespace zq {

namespace {
std::shared_ptr<IDS_Cache_PlayerCurrencies> CurrenciesCache() {
  return UniqueInstanceLocator::GetRegisteredClass<IDS_Cache_PlayerCurrencies>();
}
}  // namespace

void UC_CurrencySubscription::Subscribe(OneCallback callback) {
  CurrenciesCache()->OnChangeCallbacks().Add(std::move(callback));
  // After this the pool may hand the object to another caller, so nobody should keep using it.
  ForceRecycle();
}

void UC_CurrencySubscription::UnSubscribe(const OneCallback& callback) {
  CurrenciesCache()->OnChangeCallbacks().Remove(callback);
  ForceRecycle();
}

void UC_CurrencySubscription::SubscribeAll(AllCallback callback) {
  CurrenciesCache()->OnChangeAllCallbacks().Add(std::move(callback));
  ForceRecycle();
}

void UC_CurrencySubscription::UnSubscribeAll(const AllCallback& callback) {
  CurrenciesCache()->OnChangeAllCallbacks().Remove(callback);
  ForceRecycle();
}

}  // namespace zq
