// UC_SetLineUpActive: makes a normal line-up the active one (not sent: the start of a match
// carries the active index). A pooled use case; SetLineUpFailed for an index out of bounds.
#pragma once

#include "frame/pool/poolable_class.h"
#include "frame/promise/promise.h"

namespace zq {

class UC_SetLineUpActive final : public PoolableClass {
 public:
  Promise<>& SetActiveLineUp(int pIndex);

 private:
  void OnRecycled() override { _promise.Reset(); }

  Promise<> _promise;
};

}  // namespace zq
