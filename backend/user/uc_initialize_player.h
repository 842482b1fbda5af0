// UC_InitializePlayer: tells the server that the player's set-up is done ("InitializePlayer",
// once the new player has a display name) and marks the cached player as initialised. A pooled
// use case; it goes back to the pool 0.1 s after its promise settles. A failed call fails the
// promise with the call's ZqError and leaves the cached flag as it was.
//
//   ObjectPool::Get<UC_InitializePlayer>()->InitializePlayer()
//       .OnFail([](const ZqError& e) { ... });
#pragma once

#include "frame/pool/poolable_class.h"
#include "frame/promise/promise.h"

namespace zq {

class UC_InitializePlayer final : public PoolableClass {
 public:
  Promise<>& InitializePlayer();

 private:
  void OnRecycled() override { initializePlayerPromise.Reset(); }

  Promise<> initializePlayerPromise;
};

}  // namespace zq
