// UC_GetPlayerCurrency: reads balances. A pooled use case handing out the repository's promise
// unchanged (an unknown code fails with CurrencyDoesNotExistOnDictionary); it goes back to the
// pool as soon as that promise settles.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "backend/currencies/player_data_currency.h"
#include "economy/currencies/currency_type.h"
#include "frame/pool/poolable_class.h"
#include "frame/promise/promise.h"

namespace zq {

class UC_GetPlayerCurrency final : public PoolableClass {
 public:
  using Currencies = std::vector<std::shared_ptr<PlayerDataCurrency>>;

  Promise<std::shared_ptr<PlayerDataCurrency>>& GetCurrency(const std::string& name);
  Promise<std::shared_ptr<PlayerDataCurrency>>& GetCurrency(CurrencyType type);
  Promise<Currencies>& GetAllCurrencies();

 private:
  void OnRecycled() override {}
};

}  // namespace zq
