// UC_SetUserProgression: pooled use case storing a new level and experience in the progression
// cache, whose listeners receive the record as passed (multiplier included). The promise is
// fulfilled before the call returns; the use case goes back to the pool 0.1 s later.
//
//   ObjectPool::Get<UC_SetUserProgression>()->SetUserProgression({5, 120, 400, 1.5f});
#pragma once

#include "frame/pool/poolable_class.h"
#include "frame/promise/promise.h"
#include "records/shared_values.h"

namespace zq {

class UC_SetUserProgression final : public PoolableClass {
 public:
  Promise<>& SetUserProgression(const Server::UserProgression& pUserProgression);

 private:
  void OnRecycled() override { promise_.Reset(); }

  Promise<> promise_;
};

}  // namespace zq
