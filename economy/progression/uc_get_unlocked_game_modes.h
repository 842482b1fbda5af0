// UC_GetUnlockedGameModes: pooled use case answering the unlocked game-mode keys
// ("ToursEncounter1" ... "ToursEncounter4") at once; it goes back to the pool 0.1 s after the
// promise settles.
#pragma once

#include <string>
#include <vector>

#include "frame/pool/poolable_class.h"
#include "frame/promise/promise.h"

namespace zq {

class UC_GetUnlockedGameModes final : public PoolableClass {
 public:
  Promise<std::vector<std::string>>& Get();

 private:
  void OnRecycled() override { promise_.Reset(); }

  Promise<std::vector<std::string>> promise_;
};

}  // namespace zq
