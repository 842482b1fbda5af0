// UC_GetPlayerFormation: pooled use case answering the formations the player owns, in the order
// the cache holds them, before the call returns. It goes back to the pool 0.1 s after the promise
// settles, so that a caller attaching its callbacks after the call still receives the list.
#pragma once

#include <memory>
#include <vector>

#include "frame/pool/poolable_class.h"
#include "frame/promise/promise.h"
#include "match/engine/formations/formation.h"

namespace zq {

class UC_GetPlayerFormation final : public PoolableClass {
 public:
  using Formations = std::vector<std::shared_ptr<Formation>>;

  Promise<Formations>& GetAllFormations();

 private:
  void OnRecycled() override { promise_.Reset(); }

  Promise<Formations> promise_;
};

}  // namespace zq
