// V_UnitLevelUpBonusDisplayer: the badge on a card offered as level-up material that says the
// card gives double or quadruple experience to the unit being levelled up. The badge sits at
// its default place (remembered on first use) moved by an offset for silver and gold frames.
#pragma once

#include "match/engine/units/unit.h"
#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform.h"

namespace zq {

class V_UnitLevelUpBonusDisplayer : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<V_UnitLevelUpBonusDisplayer>& f);

  // Shows the badge of pCurrentUnit's bonus for pUnitToLevelUp; false (badge hidden) without one.
  bool SetUnitLevelUp(const Unit& pCurrentUnit, const Unit* pUnitToLevelUp);
  void Recycle();

  engine::Ref<engine::Image> _image;
  engine::Ref<engine::RectTransform> _rectTransform;
  engine::Vector2 _goldFrameAnchoredPositionOffset;
  engine::Vector2 _silverFrameAnchoredPositionOffset;
  engine::Sprite _xp2Sprite;
  engine::Sprite _xp4Sprite;

 private:
  bool _isDefaultAnchorPositionSetted = false;
  engine::Vector2 _defaultAnchoredPosition;
};

}  // namespace zq
