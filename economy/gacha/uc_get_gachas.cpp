/*
 * Passes on the repository's own promise, so recycling this object does not reset it.
 */
#include "economy/gacha/uc_get_gachas.h"

#include "backend/offers/ds_cache_offers.h"
#include "frame/pool/object_pool.h"

namespace zq {

Promise<std::vector<Server::RewardInfo>>& UC_GetGachas::GetGachas() {
  DelayedRecycle();
  return ObjectPool::Get<R_Gachas>()->GetGachas();
}

}  // namespace zq
