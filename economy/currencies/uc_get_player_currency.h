// UC_GetPlayerCurrency: reads balances. A pooled use case handing out the repository's promise
// unchanged (an unknown code fails with CurrencyDoesNotExistOnDictionary); it goes back to the
// pool as soon as that promise settles. The project container hands one out per resolve as
// IUC_GetPlayerCurrency.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "backend/currencies/player_data_currency.h"
#include "economy/currencies/currency_type.h"
#include "frame/pool/poolable_class.h"
#include "frame/promise/promise.h"

namespace zq {

class IUC_GetPlayerCurrency {
 public:
  using Currencies = std::vector<std::shared_ptr<PlayerDataCurrency>>;

  virtual ~IUC_GetPlayerCurrency() = default;
  virtual Promise<std::shared_ptr<PlayerDataCurrency>>& GetCurrency(const std::string& name) = 0;
  virtual Promise<std::shared_ptr<PlayerDataCurrency>>& GetCurrency(CurrencyType type) = 0;
  virtual Promise<Currencies>& GetAllCurrencies() = 0;
};

class UC_GetPlayerCurrency final : public PoolableClass, public IUC_GetPlayerCurrency {
 public:
  Promise<std::shared_ptr<PlayerDataCurrency>>& GetCurrency(const std::string& name) override;
  Promise<std::shared_ptr<PlayerDataCurrency>>& GetCurrency(CurrencyType type) override;
  Promise<Currencies>& GetAllCurrencies() override;

 private:
  void OnRecycled() override {}
};

}  // namespace zq
