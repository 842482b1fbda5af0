// UC_GetGachas: the title's gachas as the start-up cached them (RewardInfo records, each body a
// gacha description), through the gacha repository, whose promise it hands back as it is. A
// pooled use case, back in the pool 0.1 s after it was asked.
#pragma once

#include <vector>

#include "frame/pool/poolable_class.h"
#include "frame/promise/promise.h"
#include "records/shared_values.h"

namespace zq {

class UC_GetGachas final : public PoolableClass {
 public:
  Promise<std::vector<Server::RewardInfo>>& GetGachas();

 private:
  void OnRecycled() override {}
};

}  // namespace zq
