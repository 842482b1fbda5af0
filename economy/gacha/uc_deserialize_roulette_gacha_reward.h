// UC_DeserializeRouletteGachaReward: a stored prize-wheel reward (ROULETTE) read back as the
// wheel, with its cost set to the respin price of its payments
// (GachaPriceConfiguration::RespinCost) when its gacha is still among the title's gachas (the
// first one of that id); otherwise the stored cost stays. A body that cannot be read fails the
// promise (Unknown, with the reason); a failure reading the gacha list goes to the default
// error logger and the wheel is still fulfilled. A
// pooled use case, back in the pool 0.1 s after its promise settles.
#pragma once

#include "frame/pool/poolable_class.h"
#include "frame/promise/promise.h"
#include "records/gacha_records.h"

namespace zq {

class UC_DeserializeRouletteGachaReward final : public PoolableClass {
 public:
  Promise<Server::RouletteGachaInfo>& Deserialize(const Server::RewardInfo& info);

 private:
  void OnRecycled() override { promise_.Reset(); }

  Promise<Server::RouletteGachaInfo> promise_;
};

}  // namespace zq
