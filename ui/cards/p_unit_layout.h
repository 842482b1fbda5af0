// P_UnitLayout: a unit card, the pooled component of the card templates of bundle "units". It
// holds the frame (P_UnitLayoutFrame) and one content view (AV_UnitLayoutViewType) and shows a
// unit on both; it can be hidden, glow as selected, run the gleam and be darkened as invalid.
// Going back to the pool it is shown again, without glow, and forgets its unit.
#pragma once

#include <memory>

#include "platform/engine/fields.h"
#include "platform/engine/ui/canvas_group.h"
#include "ui/cards/a_card_layout.h"
#include "ui/cards/av_unit_layout_view_type.h"
#include "ui/cards/i_card_darkener.h"
#include "ui/cards/p_unit_layout_frame.h"

namespace zq {

class P_UnitLayout : public ACardLayout {
 public:
  static void DescribeFields(engine::FieldList<P_UnitLayout>& f);

  virtual void SetUnit(const std::shared_ptr<const Unit>& pUnit, ELayoutViewSize pSize);
  void SetVisible(bool visible);
  void SetGleamEffect(bool enabled);
  void SetGlow(bool pIsSelected, bool pIsGreenGlow, bool pForceBlue);
  // Darkens an invalid card through the darkener it was given, else the template's own
  // GraphicsDarkener on the card's object; nothing without either.
  void SetValid(bool valid);
  void SetDarkener(ICardDarkener* darkener) { graphicsDarkener = darkener; }

  const std::shared_ptr<const Unit>& GetUnit() const { return unit; }

  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<P_UnitLayoutFrame> currentFrame;
  engine::Ref<AV_UnitLayoutViewType> currentLayout;

 protected:
  void OnRecycled() override;

  std::shared_ptr<const Unit> unit;

 private:
  ICardDarkener* graphicsDarkener = nullptr;
};

}  // namespace zq
