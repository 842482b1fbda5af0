// UC_GetBestSquadUnit: the squad's unit of highest base power, the first of equals in squad
// order; null for an empty squad. A pooled use case, back in the pool 0.1 s after its promise
// settles; the promise settles before GetBestSquadUnit returns.
#pragma once

#include <memory>

#include "frame/pool/poolable_class.h"
#include "frame/promise/promise.h"
#include "match/engine/units/unit.h"

namespace zq {

class UC_GetBestSquadUnit final : public PoolableClass {
 public:
  Promise<std::shared_ptr<Unit>>& GetBestSquadUnit();

 private:
  void OnRecycled() override { promise_.Reset(); }

  Promise<std::shared_ptr<Unit>> promise_;
};

}  // namespace zq
