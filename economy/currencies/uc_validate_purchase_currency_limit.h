// UC_ValidatePurchaseCurrencyLimit: whether buying `amountToPurchase` of a currency keeps its
// balance within the currency's configured maximum (before a hard-currency pack, a real-money
// pack or an energy refill by video). balance + amount at most the maximum runs onBehindLimit;
// more runs onExceedLimit with CurrencyLimitExceed (44). A currency whose maximum is not positive
// has no cap and is always behind the limit. A negative amount is no purchase: onExceedLimit with
// SettingPlayerCurrenciesFailed. An unreadable balance is logged and runs onReadFailed with the
// read's error (neither of the others). A missing callback is skipped. Pooled; back 0.1 s after
// answering.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "frame/errors/zq_error.h"
#include "frame/pool/poolable_class.h"

namespace zq {

class UC_ValidatePurchaseCurrencyLimit final : public PoolableClass {
 public:
  void ValidateCurrency(const std::string& currencyId, int32_t amountToPurchase,
                        std::function<void()> onBehindLimit,
                        std::function<void(const ZqError&)> onExceedLimit,
                        std::function<void(const ZqError&)> onReadFailed = nullptr);

 private:
  void OnRecycled() override;

  std::function<void()> onBehindLimit_;
  std::function<void(const ZqError&)> onExceedLimit_;
  std::function<void(const ZqError&)> onReadFailed_;
};

}  // namespace zq
