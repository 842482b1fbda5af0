// UC_GetUserProgression: pooled use case answering the cached level, current and maximum
// experience at once (the reward multiplier reads 0: the cache does not keep it); it goes back to
// the pool 0.1 s after the promise settles.
#pragma once

#include "frame/pool/poolable_class.h"
#include "frame/promise/promise.h"
#include "records/shared_values.h"

namespace zq {

class UC_GetUserProgression final : public PoolableClass {
 public:
  Promise<Server::UserProgression>& GetUserProgression();

 private:
  void OnRecycled() override { promise_.Reset(); }

  Promise<Server::UserProgression> promise_;
};

}  // namespace zq
