// P_UnitSacrificeLayout: a nano card offered as level-up material, which also shows the bonus
// badge of the experience it gives to the unit being levelled up. Its template must hold the
// nano standard view; any other view is a set-up error (std::logic_error).
#pragma once

#include <memory>

#include "ui/cards/p_unit_layout.h"

namespace zq {

class P_UnitSacrificeLayout : public P_UnitLayout {
 public:
  static void DescribeFields(engine::FieldList<P_UnitSacrificeLayout>& f);

  using P_UnitLayout::SetUnit;
  void SetUnit(const std::shared_ptr<const Unit>& pUnit, ELayoutViewSize pSize,
               const std::shared_ptr<const Unit>& pSelectedUnitToLevelUp);
};

}  // namespace zq
