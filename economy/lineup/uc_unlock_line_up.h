// UC_UnlockLineUp: a level-up that unlocks line-up slots. While fewer than pUnlockedNumber
// normal line-ups exist, copies of the last one (ids last + 1, last + 2, ...) are added; they are
// sent to the server the first time each is updated. SetLineUpFailed "Trying to unlock an
// already unlocked LineUp" when there are enough already, or when there is none to copy.
#pragma once

#include "frame/pool/poolable_class.h"
#include "frame/promise/promise.h"

namespace zq {

class UC_UnlockLineUp final : public PoolableClass {
 public:
  Promise<>& Unlock(int pUnlockedNumber);

 private:
  void OnRecycled() override { _promise.Reset(); }

  Promise<> _promise;
};

}  // namespace zq
