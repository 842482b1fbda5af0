// UC_GetPlayfabId: answers the player's backend account id as the user data holds it, at once.
// A pooled use case; it goes back to the pool 0.1 s after the promise settles.
#pragma once

#include <string>

#include "frame/pool/poolable_class.h"
#include "frame/promise/promise.h"

namespace zq {

class UC_GetPlayfabId final : public PoolableClass {
 public:
  Promise<std::string>& GetPlayFabId();

 private:
  void OnRecycled() override { promise_.Reset(); }

  Promise<std::string> promise_;
};

}  // namespace zq
