// UC_GetCurrentLevel: pooled use case answering the player's cached level at once; it goes back
// to the pool 0.1 s after the promise settles.
//
//   ObjectPool::Get<UC_GetCurrentLevel>()->GetCurrentLevel().OnSuccess([](const int& level) {});
#pragma once

#include "frame/pool/poolable_class.h"
#include "frame/promise/promise.h"

namespace zq {

class UC_GetCurrentLevel final : public PoolableClass {
 public:
  Promise<int>& GetCurrentLevel();

 private:
  void OnRecycled() override { promise_.Reset(); }

  Promise<int> promise_;
};

}  // namespace zq
