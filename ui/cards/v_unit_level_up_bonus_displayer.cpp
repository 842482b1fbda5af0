/*
 * Chooses, places and hides the experience bonus badge of a card. SetUnitLevelUp recomputes sprite
 * and position from scratch on each call, so one badge can serve a series of units; Recycle just
 * hides it and keeps the remembered default position.
 */
#include "ui/cards/v_unit_level_up_bonus_displayer.h"

namespace zq {

void V_UnitLevelUpBonusDisplayer::DescribeFields(
    engine::FieldList<V_UnitLevelUpBonusDisplayer>& f) {
  f.Add("_image", &V_UnitLevelUpBonusDisplayer::_image)
      .Add("_rectTransform", &V_UnitLevelUpBonusDisplayer::_rectTransform)
      .Add("_goldFrameAnchoredPositionOffset",
           &V_UnitLevelUpBonusDisplayer::_goldFrameAnchoredPositionOffset)
      .Add("_silverFrameAnchoredPositionOffset",
           &V_UnitLevelUpBonusDisplayer::_silverFrameAnchoredPositionOffset)
      .Add("_xp2Sprite", &V_UnitLevelUpBonusDisplayer::_xp2Sprite)
      .Add("_xp4Sprite", &V_UnitLevelUpBonusDisplayer::_xp4Sprite);
}

bool V_UnitLevelUpBonusDisplayer::SetUnitLevelUp(const Unit& pCurrentUnit,
                                                 const Unit* pUnitToLevelUp) {
  // Captured once, before the badge is first moved. Reading it on each call would pile up the
  // offsets: with a gold offset of 10, x would go from 0 to 10, then 20.
  if (!_isDefaultAnchorPositionSetted && _rectTransform) {
    _defaultAnchoredPosition = _rectTransform->AnchoredPosition();
    _isDefaultAnchorPositionSetted = true;
  }
  const LevelUpBonus bonus = pCurrentUnit.GetLevelUpBonus(pUnitToLevelUp);
  if (bonus != LevelUpBonus::XP_4 && bonus != LevelUpBonus::XP_2) {
    if (_image) _image->SetEnabled(false);
    return false;
  }
  if (_image) {
    _image->SetSprite(bonus == LevelUpBonus::XP_4 ? _xp4Sprite : _xp2Sprite);
    _image->SetEnabled(true);
  }
  // Starts from the default, so a frame that is neither gold nor silver puts the badge back there.
  engine::Vector2 position = _defaultAnchoredPosition;
  if (pCurrentUnit.frame == Rarity::GOLD) {
    position = position + _goldFrameAnchoredPositionOffset;
  } else if (pCurrentUnit.frame == Rarity::SILVER) {
    position = position + _silverFrameAnchoredPositionOffset;
  }
  if (_rectTransform) _rectTransform->SetAnchoredPosition(position);
  return true;
}

void V_UnitLevelUpBonusDisplayer::Recycle() {
  if (_image) _image->SetEnabled(false);
}

}  // namespace zq
