/*
 * Shows the unit through the base card first, then again on the nano view together with the unit
 * to level up, which the base call knows nothing about.
 */
#include "ui/cards/p_unit_sacrifice_layout.h"

#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "frame/locator/type_name.h"
#include "ui/cards/v_unit_layout_standard.h"

namespace zq {

void P_UnitSacrificeLayout::DescribeFields(engine::FieldList<P_UnitSacrificeLayout>& f) {
  using Self = P_UnitSacrificeLayout;
  // The fields are inherited, so &Self::canvasGroup is a pointer to a member of P_UnitLayout; the
  // casts turn such pointers into members of this class, for which the list is typed.
  f.Add("canvasGroup", static_cast<engine::Ref<engine::CanvasGroup> Self::*>(&Self::canvasGroup))
      .Add("currentFrame", static_cast<engine::Ref<P_UnitLayoutFrame> Self::*>(&Self::currentFrame))
      .Add("currentLayout",
           static_cast<engine::Ref<AV_UnitLayoutViewType> Self::*>(&Self::currentLayout));
}

void P_UnitSacrificeLayout::SetUnit(const std::shared_ptr<const Unit>& pUnit, ELayoutViewSize pSize,
                                    const std::shared_ptr<const Unit>& pSelectedUnitToLevelUp) {
  P_UnitLayout::SetUnit(pUnit, pSize);
  auto* nano = dynamic_cast<V_UnitLayout_STANDARD_NANO*>(currentLayout.Get());
  // The cast also yields null for a missing view, so that case throws too, with "null" as the
  // name. The base card has already been updated by then.
  if (!nano) {
    const std::string shown = currentLayout
                                  ? ShortTypeName(std::type_index(typeid(*currentLayout.Get())))
                                  : std::string("null");
    throw std::logic_error("Can't parse " + shown + " to V_UnitLayout_STANDARD_NANO");
  }
  nano->SetUnit(pUnit, pSelectedUnitToLevelUp);
}

}  // namespace zq
