// UC_EnergyRefillWithCurrency: fills energy for the title's price in another currency:
// "EnergyRefillWithCurrency" with the waiting screen; on the reply the price it names is
// debited locally (UC_ModifyCurrency, no animation) and then onCompleted receives the new energy
// balance, which the caller shows (UC_SetCurrencyWithAnimation). A failed call or debit goes to
// the fatal error handler and onCompleted never runs. Built per request by the home scene's
// container.
#pragma once

#include <functional>

#include "records/shared_values.h"

namespace zq {

class IUC_EnergyRefillWithCurrency {
 public:
  virtual ~IUC_EnergyRefillWithCurrency() = default;
  virtual void Refill(std::function<void(const Server::Currency&)> onCompleted) = 0;
};

class UC_EnergyRefillWithCurrency final : public IUC_EnergyRefillWithCurrency {
 public:
  void Refill(std::function<void(const Server::Currency&)> onCompleted) override;
};

}  // namespace zq
