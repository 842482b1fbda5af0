// UC_ModifyCurrency: changes a cached balance after the server has charged or granted it (the
// delta is signed: callers pass the negated price). A pooled use case, back in the pool 0.1 s
// after its promise settles; the promise carries the balance after the change.
//
//   ObjectPool::Get<UC_ModifyCurrency>()->ModifyCurrency("CR", -price, true)
//       .OnSuccess([](const int32_t& left) { ... }).OnFail(GeneralUtils::DefaultErrorLogger);
//
// "ADS" (a price paid by a video) fulfils with 0 and changes nothing. A currency with a recharge
// configuration (energy) first synchronises the server clock, so its recharge times are
// stamped on the server's time; a failed synchronisation fails the promise and changes nothing.
// Every other currency changes at once. Failures are the cache's (an unknown code
// CurrencyDoesNotExistOnDictionary, a debit larger than the balance NotEnoughtCurrency) and a
// gain that would take the balance past the largest amount a balance holds
// (SettingPlayerCurrenciesFailed); a failure changes nothing.
#pragma once

#include <cstdint>
#include <string>

#include "frame/pool/poolable_class.h"
#include "frame/promise/promise.h"
#include "records/shared_values.h"

namespace zq {

class IUC_ModifyCurrency {
 public:
  virtual ~IUC_ModifyCurrency() = default;
  virtual Promise<int32_t>& ModifyCurrency(const std::string& name, int32_t delta,
                                           bool hasToAnimate) = 0;
  virtual Promise<int32_t>& ModifyCurrency(const Server::Currency& currency, bool hasToAnimate) = 0;
};

class UC_ModifyCurrency final : public PoolableClass, public IUC_ModifyCurrency {
 public:
  Promise<int32_t>& ModifyCurrency(const std::string& name, int32_t delta,
                                   bool hasToAnimate) override;
  Promise<int32_t>& ModifyCurrency(const Server::Currency& currency, bool hasToAnimate) override {
    return ModifyCurrency(currency.Id, currency.Amount, hasToAnimate);
  }

  // Whether changes of the currency wait for the server clock: it has a recharge configuration.
  static bool IsRechargeable(const std::string& name);

 private:
  void Apply(bool hasToAnimate);
  void OnRecycled() override;

  std::string name_;
  int32_t delta_ = 0;
  Promise<int32_t> promise_;
};

}  // namespace zq
