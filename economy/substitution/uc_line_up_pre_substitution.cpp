/*
 * Puts a clone of a unit into one slot of a line-up, so the caller's unit object is not shared
 * with it.
 */
#include "economy/substitution/uc_line_up_pre_substitution.h"

namespace zq {

bool UC_LineUpPreSubstitution::DoPreSubstitution(const std::shared_ptr<LineUp>& lineUp,
                                                 const std::shared_ptr<Unit>& newUnit,
                                                 int position) {
  if (!lineUp || !newUnit || position < 0 || position > 23) return false;
  return lineUp->SetUnit(newUnit->Clone(), position);
}

}  // namespace zq
