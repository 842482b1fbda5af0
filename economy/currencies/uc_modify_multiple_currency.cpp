/*
 * Walks the list by having each success start the next step, with the list and promise shared by
 * all steps. A new Add must therefore wait until the previous one has settled.
 */
#include "economy/currencies/uc_modify_multiple_currency.h"

#include "economy/currencies/uc_modify_currency.h"
#include "frame/pool/object_pool.h"
#include "ui/manager/general_utils.h"

namespace zq {

Promise<>& UC_ModifyMultipleCurrency::Add(std::vector<Server::Currency> currencies) {
  promise_.Reset();
  currencies_ = std::move(currencies);
  Step(0);
  return promise_;
}

void UC_ModifyMultipleCurrency::Step(size_t index) {
  // Two currencies run as Step(0), Step(1), then Step(2) fulfils; an empty list fulfils at once.
  if (index >= currencies_.size()) {
    promise_.Fulfill();
    return;
  }
  // Kept alive by the step's callbacks while a step waits for the server clock.
  std::shared_ptr<UC_ModifyMultipleCurrency> self = weak_from_this().lock();
  ObjectPool::Get<UC_ModifyCurrency>()
      ->ModifyCurrency(currencies_[index], false)
      .OnSuccess([this, self, index](const int32_t&) { Step(index + 1); })
      .OnFail([this, self](const ZqError& error) {
        GeneralUtils::DefaultErrorLogger(error);
        promise_.ReportFail(error);
      });
}

}  // namespace zq
