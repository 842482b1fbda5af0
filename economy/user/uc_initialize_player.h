// UC_InitializePlayer: tells the server the player has finished the first set-up (a display name
// chosen): the "InitializePlayer" call without the waiting screen; on success the user cache
// marks the player initialized. A failed call fails the promise and changes nothing here. A
// pooled use case, back in the pool 0.1 s after its promise settles.
//
//   ObjectPool::Get<UC_InitializePlayer>()->InitializePlayer().OnFail(GeneralUtils::DefaultErrorLogger);
#pragma once

#include "frame/pool/poolable_class.h"
#include "frame/promise/promise.h"

namespace zq {

class UC_InitializePlayer final : public PoolableClass {
 public:
  Promise<>& InitializePlayer();

 private:
  void OnRecycled() override { promise_.Reset(); }
  Promise<> promise_;
};

}  // namespace zq
