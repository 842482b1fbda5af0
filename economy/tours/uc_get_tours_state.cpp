/*
 * Schedules its own recycling, then passes on the repository's promise of the tours state
 * unchanged.
 */
#include "economy/tours/uc_get_tours_state.h"

#include "backend/competitions/r_tours.h"
#include "frame/pool/object_pool.h"

namespace zq {

Promise<std::shared_ptr<std::vector<Server::TourFullId>>>& UC_GetToursState::GetToursState() {
  DelayedRecycle();
  return ObjectPool::Get<R_Tours>()->GetToursState();
}

}  // namespace zq
