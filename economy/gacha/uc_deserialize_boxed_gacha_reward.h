// UC_DeserializeBoxedGachaReward: a stored boxed gacha reward (BOXED_GACHA) turned into a
// BoxedGachaReward: the gacha id, the picked positions, the flags, the purchase count and the
// placement from the reward's body, and the box's content and awarded units turned into units by
// the catalog, each list filled by its own conversion; the promise is fulfilled once, when both
// are there. A body that cannot be read or a failed conversion fails it with its error. A pooled
// use case, back in the pool 0.1 s after its promise settles.
#pragma once

#include "economy/gacha/gacha_screen_params.h"
#include "frame/pool/poolable_class.h"
#include "frame/promise/promise.h"
#include "records/gacha_records.h"

namespace zq {

class UC_DeserializeBoxedGachaReward final : public PoolableClass {
 public:
  Promise<BoxedGachaReward>& Deserialize(const Server::RewardInfo& info);

 private:
  void TryFulfill();
  void OnRecycled() override;

  BoxedGachaReward reward_;
  Promise<BoxedGachaReward> promise_;
};

}  // namespace zq
