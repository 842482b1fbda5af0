/*
 * Runs each balance operation at once against the currencies cache and hands the outcome back as
 * an already settled promise. The promise methods share one order: hook the return to the pool,
 * call the cache, settle, then return a reference to the member promise. That reference serves
 * only until the object is recycled and its promises are reset, so callers attach their handlers
 * straight away.
 */
#include "backend/currencies/r_player_currencies.h"

#include "backend/currencies/ds_cache_player_currencies.h"
#include "frame/locator/unique_instance_locator.h"
#include "match/engine/balancing/formulas_manager.h"

namespace zq {

namespace {
std::shared_ptr<IDS_Cache_PlayerCurrencies> CurrenciesCache() {
  return UniqueInstanceLocator::GetRegisteredClass<IDS_Cache_PlayerCurrencies>();
}
}  // namespace

Promise<>& R_PlayerCurrencies::SetCurrencies(
    const std::vector<Server::PlayerDataCurrency>& pCurrencies) {
  _setCurrenciesPromise.Finally(DelayedRecycle);
  auto dictionary = std::make_shared<IDS_Cache_PlayerCurrencies::CurrencyDictionary>();
  std::vector<std::string> order;
  order.reserve(pCurrencies.size());
  for (const Server::PlayerDataCurrency& record : pCurrencies) {
    // A repeated id keeps its first place in the order but takes its last record: A=5, B=2, A=7
    // gives the order A, B with A at 7.
    if (dictionary->insert_or_assign(record.Id, std::make_shared<PlayerDataCurrency>(record))
            .second) {
      order.push_back(record.Id);
    }
  }
  ZqError status = CurrenciesCache()->SetCurrencies(std::move(dictionary), order);
  if (status.IsSuccess()) {
    _setCurrenciesPromise.Fulfill();
  } else {
    _setCurrenciesPromise.ReportFail(status);
  }
  return _setCurrenciesPromise;
}

Promise<std::shared_ptr<PlayerDataCurrency>>& R_PlayerCurrencies::GetCurrency(
    const std::string& name) {
  _getCurrencyPromise.Finally(DelayedRecycle);
  std::shared_ptr<PlayerDataCurrency> value;
  ZqError status = CurrenciesCache()->GetCurrency(name, value);
  if (status.IsSuccess()) {
    _getCurrencyPromise.Fulfill(value);
  } else {
    _getCurrencyPromise.ReportFail(status);
  }
  return _getCurrencyPromise;
}

Promise<R_PlayerCurrencies::Currencies>& R_PlayerCurrencies::GetAllCurrencies() {
  _getAllCurrenciesListPromise.Finally(DelayedRecycle);
  const Currencies* list = nullptr;
  CurrenciesCache()->GetAllCurrencies(list);
  _getAllCurrenciesListPromise.Fulfill(*list);
  return _getAllCurrenciesListPromise;
}

Promise<int32_t>& R_PlayerCurrencies::ModifyCurrency(const std::string& name, int32_t value,
                                                     bool hasToAnimate) {
  _modifyCurrencyPromise.Finally(DelayedRecycle);
  int32_t finalAmount = 0;
  // With 90 held and a maximum of 100, adding 20 yields 100. The amount is passed on only after
  // success.
  ZqError status = CurrenciesCache()->ModifyCurrency(
      name, value, FormulasManager::GetMaxCurrencyValue(name), finalAmount, false, hasToAnimate);
  if (status.IsSuccess()) {
    _modifyCurrencyPromise.Fulfill(finalAmount);
  } else {
    _modifyCurrencyPromise.ReportFail(status);
  }
  return _modifyCurrencyPromise;
}

void R_PlayerCurrencies::SetCurrency(const Server::Currency& currency, bool hasToAnimate) {
  // There is no promise to hook the recycling to, so it is requested directly.
  DelayedRecycle();
  CurrenciesCache()->SetCurrency(currency, hasToAnimate);
}

void R_PlayerCurrencies::OnRecycled() {
  // The object is reused, so a promise left settled would carry its old result to the next caller.
  _getCurrencyPromise.Reset();
  _setCurrenciesPromise.Reset();
  _modifyCurrencyPromise.Reset();
  _getAllCurrenciesListPromise.Reset();
}

}  // namespace zq
