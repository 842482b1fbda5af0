/*
 * Keeps the player's balances and tells listeners when they change. A dictionary serves lookup by
 * id and a list keeps the chosen order; listed currencies are the same objects in both, so an
 * amount changed through one is seen through the other. SetCurrencies normally comes first, as it
 * stores the dictionary and registers for focus events. Later, balances change locally through
 * SetCurrency and ModifyCurrency, or regaining focus fetches the server's balances, which
 * ApplySync puts in place of the held objects.
 */
#include "backend/currencies/ds_cache_player_currencies.h"

#include <algorithm>
#include <string>

#include "backend/cloudscript/com_call_method_on_server.h"
#include "backend/cloudscript/server_methods.h"
#include "frame/callbacks/engine_callbacks_system.h"
#include "frame/errors/fatal_error_hook.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/time/i_server_time_system.h"
#include "records/startup_records.h"

namespace zq {

namespace {
ZqError MissingCurrency(const std::string& name) {
  return ZqError(ZqErrorCode::CurrencyDoesNotExistOnDictionary,
                 "Currency: " + name + ", does not exist on the currencies list.");
}

// One line per balance the cache takes, so that a run's log tells what the player was shown.
void LogBalance(const PlayerDataCurrency& currency) {
  LoggerUtil::Log(LoggerTags::Default,
                  "Balance " + currency.name + " is now " + std::to_string(currency.amount));
}
}  // namespace

DS_Cache_PlayerCurrencies::DS_Cache_PlayerCurrencies() : lastSync(base::UtcNow()) {
  _currenciesList.reserve(20);
}

DS_Cache_PlayerCurrencies::~DS_Cache_PlayerCurrencies() {
  Unregister();
}

void DS_Cache_PlayerCurrencies::Unregister() {
  // Makes a second call harmless, such as the destructor's after Clear().
  if (!registered_) return;
  registered_ = false;
  if (auto* callbacks = UniqueInstanceLocator::PeekSceneComponent<EngineCallbacksSystem>()) {
    callbacks->RemoveFocusTrigger(this);
  }
}

ZqError DS_Cache_PlayerCurrencies::SetCurrencies(std::shared_ptr<CurrencyDictionary> currencies,
                                                 const std::vector<std::string>& order) {
  // Registration comes before the null check, so a null dictionary returns an error and leaves the
  // held balances alone, yet the focus trigger is set.
  if (auto* callbacks = UniqueInstanceLocator::GetSceneComponent<EngineCallbacksSystem>()) {
    callbacks->AddFocusTrigger(this, true);
    registered_ = true;
  }
  if (!currencies) {
    return ZqError(ZqErrorCode::SettingPlayerCurrenciesFailed, "Currency list is null.");
  }
  _currenciesDict = std::move(currencies);
  _currenciesList.clear();
  // The list takes only ids found in both places. An id missing from the dictionary is skipped; a
  // currency missing from the order can still be found by GetCurrency but is not listed.
  for (const std::string& id : order) {
    auto found = _currenciesDict->find(id);
    if (found != _currenciesDict->end()) _currenciesList.push_back(found->second);
  }
  // Raised only once the list is complete, so a handler that reads it sees all the new balances.
  // Handlers must not add or remove list entries, since this loop is walking them.
  for (const auto& currency : _currenciesList) {
    LogBalance(*currency);
    onChange_.Raise(currency, false);
  }
  onChangeAll_.Raise(_currenciesList);
  return ZqError::Success;
}

void DS_Cache_PlayerCurrencies::SetCurrency(const Server::Currency& currency, bool hasToAnimate) {
  if (!_currenciesDict) return;
  auto found = _currenciesDict->find(currency.Id);
  if (found == _currenciesDict->end()) return;
  // Changed in place, so pointers handed out by GetCurrency show the new amount.
  found->second->amount = currency.Amount;
  LogBalance(*found->second);
  onChange_.Raise(found->second, hasToAnimate);
}

ZqError DS_Cache_PlayerCurrencies::GetCurrency(const std::string& name,
                                               std::shared_ptr<PlayerDataCurrency>& value) const {
  // Cleared first, so on each error path the caller is left with null and not an old pointer.
  value = nullptr;
  if (name.empty()) {
    return ZqError(ZqErrorCode::CurrencyDoesNotExistOnDictionary, "Currency name has no value.");
  }
  if (!_currenciesDict) return MissingCurrency(name);
  auto found = _currenciesDict->find(name);
  if (found == _currenciesDict->end()) return MissingCurrency(name);
  value = found->second;
  return ZqError::Success;
}

ZqError DS_Cache_PlayerCurrencies::GetAllCurrencies(const Currencies*& list) const {
  list = &_currenciesList;
  return ZqError::Success;
}

ZqError DS_Cache_PlayerCurrencies::ModifyCurrency(const std::string& name, int32_t value,
                                                  int32_t maxRechargeValue, int32_t& finalAmount,
                                                  bool pForceUpdateLastRechargeTime,
                                                  bool hasToAnimate) {
  finalAmount = 0;
  std::shared_ptr<PlayerDataCurrency> currency;
  if (!_currenciesDict || !_currenciesDict->contains(name)) return MissingCurrency(name);
  currency = _currenciesDict->at(name);
  // Added in 64 bits so the sum cannot overflow: 2147483647 + 1 gives 2147483648 here and is
  // capped to INT32_MAX below.
  const int64_t wanted = static_cast<int64_t>(currency->amount) + value;
  // Spending more than the balance is refused whatever the maximum: clamping it to 0 would
  // report a purchase that could not be paid as a success.
  if (wanted < 0) {
    finalAmount = currency->amount;
    return ZqError(ZqErrorCode::NotEnoughtCurrency, "there's not enough " + name + " currency.");
  }
  // A maximum of 0 or less means no maximum. With a balance of 95, a value of 10 and a maximum of
  // 100, wanted is 105 and the final amount 100.
  int64_t capped = wanted;
  if (maxRechargeValue > 0) capped = std::min<int64_t>(capped, maxRechargeValue);
  capped = std::min<int64_t>(capped, INT32_MAX);
  finalAmount = static_cast<int32_t>(capped);
  const base::TimePoint now = IServerTimeSystem::NowOrDeviceClock();
  // Compares the balance before the change, so it must precede the assignment below. With a
  // maximum of 5, spending from 5 to 4 starts the recharge time; spending from 4 to 3 leaves it
  // running, unless the update is forced.
  if (currency->amount == maxRechargeValue || pForceUpdateLastRechargeTime) {
    currency->lastRechargeTime = now;
  }
  currency->amount = finalAmount;
  currency->lastChangeTime = now;
  LogBalance(*currency);
  onChange_.Raise(currency, hasToAnimate);
  onChangeAll_.Raise(_currenciesList);
  return ZqError::Success;
}

void DS_Cache_PlayerCurrencies::OnRecoverFocus(int64_t) {
  // The device clock, as in the constructor, so the difference from lastSync compares like with
  // like.
  const base::TimePoint now = base::UtcNow();
  if (now - lastSync > base::Seconds(kSyncIntervalSeconds) && CanSync) {
    Sync(now, CallOptions::NoWaitingServerScreen);
  }
}

void DS_Cache_PlayerCurrencies::Sync(base::TimePoint now, CallOptions hasToBlock) {
  // Set before the reply is known, so regaining focus again soon does not send a second request,
  // even if this one fails.
  lastSync = now;
  // The reply may arrive after this object is destroyed; the handler checks this token before it
  // uses the captured this.
  std::weak_ptr<char> alive = alive_;
  ObjectPool::Get<COM_CallMethodOnServer<Server::SyncCurrencyResponse>>()
      ->Call(ServerMethods::SyncCurrencies, nullptr, hasToBlock)
      .OnSuccess([this, alive](const Server::SyncCurrencyResponse& response) {
        if (!alive.expired()) ApplySync(response.Currencies);
      })
      .OnFail([](const ZqError& error) {
        LoggerUtil::LogError(LoggerTags::Server,
                             "Currency synchronisation failed: " + error.ToString());
        // The balances shown may be wrong from here on: the error popup restarts the game.
        FatalErrorHook::Report(error);
      });
}

void DS_Cache_PlayerCurrencies::ApplySync(
    const std::vector<Server::PlayerDataCurrency>& currencies) {
  if (!_currenciesDict) _currenciesDict = std::make_shared<CurrencyDictionary>();
  for (const Server::PlayerDataCurrency& record : currencies) {
    auto fresh = std::make_shared<PlayerDataCurrency>(record);
    auto found = _currenciesDict->find(record.Id);
    if (found == _currenciesDict->end()) {
      // A currency the cache did not hold yet is added at the end.
      _currenciesDict->emplace(record.Id, fresh);
      _currenciesList.push_back(fresh);
    } else {
      // Must run before the dictionary entry is overwritten, because the old pointer is what the
      // list is searched for. A currency that was never listed stays unlisted.
      std::replace(_currenciesList.begin(), _currenciesList.end(), found->second, fresh);
      found->second = fresh;
    }
    LogBalance(*fresh);
    onChange_.Raise(fresh, false);
  }
  onChangeAll_.Raise(_currenciesList);
}

void DS_Cache_PlayerCurrencies::Clear() {
  // Listeners go first, and no event is raised for the emptied list.
  onChange_.Clear();
  onChangeAll_.Clear();
  Unregister();
  _currenciesList.clear();
}

}  // namespace zq
