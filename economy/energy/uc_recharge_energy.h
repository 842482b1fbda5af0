// UC_RechargeEnergy: one recharge step of energy ("EN"), due when the header's countdown ends:
// the server clock is synchronised, then GetRechargeIncrease("EN") is added to the cached
// balance, clamped to [0, level maximum] for the current user level, and lastRechargeTime
// (with lastChangeTime) is stamped with the server time whatever the old balance, without
// animation; the cache tells its listeners, so the header restarts its countdown. A failed
// synchronisation or an unknown balance fails the promise with its error, which also goes to
// the default error logger, and changes nothing. A pooled use case, back in the pool 0.1 s after
// its promise settles.
//
//   ObjectPool::Get<UC_RechargeEnergy>()->Recharge().Finally([this] { rechargeInFlight_ = false;
//   });
#pragma once

#include "frame/pool/poolable_class.h"
#include "frame/promise/promise.h"

namespace zq {

class UC_RechargeEnergy final : public PoolableClass {
 public:
  Promise<>& Recharge();

 private:
  void Apply();
  void Fail(const ZqError& error);
  void OnRecycled() override { promise_.Reset(); }

  Promise<> promise_;
};

}  // namespace zq
