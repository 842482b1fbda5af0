// UC_GetLineUpSwapUnit: the swap use case the line-up field uses, a pooled UC_LineUpSwapUnit at
// home and at half time alike. Pooled, back in the pool once it has answered.
#pragma once

#include <memory>

#include "economy/lineup/uc_line_up_swap_unit.h"
#include "frame/pool/poolable_class.h"

namespace zq {

class UC_GetLineUpSwapUnit final : public PoolableClass {
 public:
  std::shared_ptr<IUC_LineUpSwapUnit> GetLineUpSwapUnit();

 private:
  void OnRecycled() override {}
};

}  // namespace zq
