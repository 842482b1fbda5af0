// UC_GetUnlockedGameSpeed: pooled use case answering the highest game speed the player has
// unlocked (NORMAL until a level-up grants more) at once; it goes back to the pool 0.1 s after
// the promise settles.
#pragma once

#include "frame/pool/poolable_class.h"
#include "frame/promise/promise.h"
#include "frame/storage/e_game_speed.h"

namespace zq {

class UC_GetUnlockedGameSpeed final : public PoolableClass {
 public:
  Promise<EGameSpeed>& Get();

 private:
  void OnRecycled() override { promise_.Reset(); }

  Promise<EGameSpeed> promise_;
};

}  // namespace zq
