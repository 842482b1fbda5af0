// UC_SellUnit: sells units: "SellUnit" is sent (no waiting screen; a failure goes to the fatal
// error handler) and the units leave the squad at once; the promise is fulfilled with the credits
// earned, which the caller credits. Units that are not in the squad, named twice or standing in
// a line-up fail the promise with RemovingSquadUnitsFailed before anything is sent or removed.
// A pooled use case.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frame/pool/poolable_class.h"
#include "frame/promise/promise.h"
#include "match/engine/units/unit.h"
#include "records/shared_values.h"

namespace zq {

class UC_SellUnit final : public PoolableClass {
 public:
  Promise<Server::Currency>& SellUnits(const std::vector<std::shared_ptr<Unit>>& pUnitsToSell);

 private:
  void OnRecycled() override;

  Promise<Server::Currency> _promise;
  std::vector<std::string> _instanceIds;
};

}  // namespace zq
