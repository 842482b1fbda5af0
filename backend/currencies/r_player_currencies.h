// R_PlayerCurrencies: the repository of the balances, taken from the pool per operation; its
// promises are settled before they are returned and it goes back to the pool 0.1 s later.
//
//   ObjectPool::Get<R_PlayerCurrencies>()->ModifyCurrency("CR", -100, true)
//       .OnSuccess([](const int32_t& left) { ... }).OnFail(showNotEnough);
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "backend/currencies/player_data_currency.h"
#include "frame/pool/poolable_class.h"
#include "frame/promise/promise.h"
#include "records/startup_records.h"

namespace zq {

class R_PlayerCurrencies final : public PoolableClass {
 public:
  using Currencies = std::vector<std::shared_ptr<PlayerDataCurrency>>;

  Promise<>& SetCurrencies(const std::vector<Server::PlayerDataCurrency>& pCurrencies);
  Promise<std::shared_ptr<PlayerDataCurrency>>& GetCurrency(const std::string& name);
  Promise<Currencies>& GetAllCurrencies();
  // The change against the currency's configured maximum (none: -1); fulfilled with the new amount.
  Promise<int32_t>& ModifyCurrency(const std::string& name, int32_t value, bool hasToAnimate);
  void SetCurrency(const Server::Currency& currency, bool hasToAnimate);

 private:
  void OnRecycled() override;

  Promise<std::shared_ptr<PlayerDataCurrency>> _getCurrencyPromise;
  Promise<> _setCurrenciesPromise;
  Promise<int32_t> _modifyCurrencyPromise;
  Promise<Currencies> _getAllCurrenciesListPromise;
};

}  // namespace zq
