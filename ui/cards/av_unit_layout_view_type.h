// AV_UnitLayoutViewType: the content view of a unit card, the part that shows the unit's data
// for one view type and card size (the frame around it is P_UnitLayoutFrame). SetUnit shows a
// unit; RecycleView cleans up when the card goes back to the pool.
#pragma once

#include <memory>

#include "frame/pool/poolable_component.h"
#include "match/engine/units/unit.h"

namespace zq {

class AV_UnitLayoutViewType : public PoolableComponent {
 public:
  virtual void SetUnit(const std::shared_ptr<const Unit>& unit) = 0;
  virtual void RecycleView() {}
};

}  // namespace zq
