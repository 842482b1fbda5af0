/*
 * Takes a swap from the pool, then recycles itself, so each request needs a fresh instance.
 */
#include "economy/substitution/uc_get_line_up_swap_unit.h"

#include "frame/pool/object_pool.h"

namespace zq {

std::shared_ptr<IUC_LineUpSwapUnit> UC_GetLineUpSwapUnit::GetLineUpSwapUnit() {
  std::shared_ptr<IUC_LineUpSwapUnit> swap = ObjectPool::Get<UC_LineUpSwapUnit>();
  ForceRecycle();
  return swap;
}

}  // namespace zq
