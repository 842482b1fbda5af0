// UC_UnlockGameMode: pooled use case appending a game-mode key to the unlocked list (a key
// already there is appended again) and telling the game-mode listeners the whole list. The
// promise is fulfilled before the call returns; the use case goes back 0.1 s later.
//
//   ObjectPool::Get<UC_UnlockGameMode>()->Unlock("ToursEncounter2");
#pragma once

#include <string>

#include "frame/pool/poolable_class.h"
#include "frame/promise/promise.h"

namespace zq {

class UC_UnlockGameMode final : public PoolableClass {
 public:
  Promise<>& Unlock(const std::string& pGameMode);

 private:
  void OnRecycled() override { promise_.Reset(); }

  Promise<> promise_;
};

}  // namespace zq
