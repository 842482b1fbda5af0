// UC_ValidateSquadLimit: whether the squad fits the size limit of the player's level (true at
// the limit, false above it); the opponent selection refuses a match on false. A failed read
// fails the promise with its error. A pooled use case, back in the pool 0.1 s after its promise
// settles; the promise settles before ValidateSquadLimit returns.
#pragma once

#include <cstdint>

#include "frame/pool/poolable_class.h"
#include "frame/promise/promise.h"

namespace zq {

class UC_ValidateSquadLimit final : public PoolableClass {
 public:
  Promise<bool>& ValidateSquadLimit();

 private:
  void OnRecycled() override {
    promise_.Reset();
    squadSize_ = 0;
    userLevel_ = 0;
  }

  Promise<bool> promise_;
  int32_t squadSize_ = 0;
  int32_t userLevel_ = 0;
};

}  // namespace zq
