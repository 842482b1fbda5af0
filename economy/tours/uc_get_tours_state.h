// UC_GetToursState: the stages of the tours the player has played, from the tours repository.
// A pooled use case with no state of its own.
#pragma once

#include <memory>
#include <vector>

#include "frame/pool/poolable_class.h"
#include "frame/promise/promise.h"
#include "records/tour_records.h"

namespace zq {

class UC_GetToursState final : public PoolableClass {
 public:
  Promise<std::shared_ptr<std::vector<Server::TourFullId>>>& GetToursState();

 private:
  void OnRecycled() override {}
};

}  // namespace zq
