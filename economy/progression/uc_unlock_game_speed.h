// UC_UnlockGameSpeed: pooled use case replacing the unlocked game speed (no listener is told).
// A value outside the four speeds (it comes from a level-up reward's data) fails the promise and
// leaves the unlocked speed as it was. The promise settles before the call returns; the use case
// goes back 0.1 s later.
//
//   ObjectPool::Get<UC_UnlockGameSpeed>()->Unlock(EGameSpeed::DOUBLE);
#pragma once

#include "frame/pool/poolable_class.h"
#include "frame/promise/promise.h"
#include "frame/storage/e_game_speed.h"

namespace zq {

class UC_UnlockGameSpeed final : public PoolableClass {
 public:
  Promise<>& Unlock(EGameSpeed pGameSpeed);

 private:
  void OnRecycled() override { promise_.Reset(); }

  Promise<> promise_;
};

}  // namespace zq
