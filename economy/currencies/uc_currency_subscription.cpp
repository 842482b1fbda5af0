#include "economy/currencies/uc_currency_subscription.h"

#include "backend/currencies/ds_cache_player_currencies.h"
#include "frame/locator/unique_instance_locator.h"

namespace zq {

namespace {
std::shared_ptr<IDS_Cache_PlayerCurrencies> Cache() {
  return UniqueInstanceLocator::GetRegisteredClass<IDS_Cache_PlayerCurrencies>();
}
}  // namespace

void UC_CurrencySubscription::Subscribe(OneCallback callback) {
  Cache()->OnChangeCallbacks().Add(std::move(callback));
  ForceRecycle();
}

void UC_CurrencySubscription::UnSubscribe(const OneCallback& callback) {
  Cache()->OnChangeCallbacks().Remove(callback);
  ForceRecycle();
}

void UC_CurrencySubscription::SubscribeAll(AllCallback callback) {
  Cache()->OnChangeAllCallbacks().Add(std::move(callback));
  ForceRecycle();
}

void UC_CurrencySubscription::UnSubscribeAll(const AllCallback& callback) {
  Cache()->OnChangeAllCallbacks().Remove(callback);
  ForceRecycle();
}

}  // namespace zq
