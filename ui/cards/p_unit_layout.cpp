/*
 * Passes a unit and its display state on to the card's frame and content view, skipping whichever
 * the template lacks. The frame remembers what SetUnit gave it and derives the glow from that, so
 * the unit has to be set before the glow.
 */
#include "ui/cards/p_unit_layout.h"

#include "ui/effects/graphics_darkener.h"

namespace zq {

void P_UnitLayout::DescribeFields(engine::FieldList<P_UnitLayout>& f) {
  f.Add("canvasGroup", &P_UnitLayout::canvasGroup)
      .Add("currentFrame", &P_UnitLayout::currentFrame)
      .Add("currentLayout", &P_UnitLayout::currentLayout);
}

void P_UnitLayout::SetUnit(const std::shared_ptr<const Unit>& pUnit, ELayoutViewSize pSize) {
  unit = pUnit;
  // A null unit replaces the stored one, but the frame and view keep what they last showed.
  if (!unit) return;
  if (currentFrame) currentFrame->SetFrame(unit->frame, unit->metal, pSize);
  if (currentLayout) currentLayout->SetUnit(unit);
}

void P_UnitLayout::SetVisible(bool visible) {
  if (!canvasGroup) return;
  canvasGroup->SetAlpha(visible ? 1.0f : 0.0f);
  canvasGroup->SetInteractable(visible);
  canvasGroup->SetBlocksRaycasts(visible);
}

void P_UnitLayout::SetGleamEffect(bool enabled) {
  if (currentFrame) currentFrame->SetGleamEffect(enabled);
}

void P_UnitLayout::SetGlow(bool pIsSelected, bool pIsGreenGlow, bool pForceBlue) {
  if (currentFrame) currentFrame->SetGlow(pIsSelected, pIsGreenGlow, pForceBlue);
}

void P_UnitLayout::SetValid(bool valid) {
  if (graphicsDarkener) {
    graphicsDarkener->SetColor(valid);
  } else if (auto* darkener = GetGameObject().GetComponent<GraphicsDarkener>()) {
    // The card template's own darkener.
    darkener->SetColor(valid);
  }
}

void P_UnitLayout::OnRecycled() {
  // The canvas group outlives the loan, so a card hidden by its last user would otherwise come
  // back invisible.
  SetVisible(true);
  SetGlow(false, false, false);
  if (currentLayout) currentLayout->RecycleView();
  unit.reset();
}

}  // namespace zq
