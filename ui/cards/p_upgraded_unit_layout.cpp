/*
 * Previews an upgrade on a card that already shows a unit. ShowImprovementsUnit restores the card
 * to that unit and then marks what differs, so the unit from SetUnit is the baseline; without it
 * both methods do nothing.
 */
#include "ui/cards/p_upgraded_unit_layout.h"

#include <cmath>
#include <string>

namespace zq {

void P_UpgradedUnitLayout::DescribeFields(engine::FieldList<P_UpgradedUnitLayout>& f) {
  using Self = P_UpgradedUnitLayout;
  f.Add("canvasGroup", static_cast<engine::Ref<engine::CanvasGroup> Self::*>(&Self::canvasGroup))
      .Add("currentFrame", static_cast<engine::Ref<P_UnitLayoutFrame> Self::*>(&Self::currentFrame))
      .Add("currentLayout",
           static_cast<engine::Ref<AV_UnitLayoutViewType> Self::*>(&Self::currentLayout))
      .Add("normalPower", &Self::normalPower)
      .Add("upgradedPower", &Self::upgradedPower)
      .Add("upgradedStar", &Self::upgradedStar)
      .Add("_PowerExtraTimeline", &Self::_PowerExtraTimeline);
}

void P_UpgradedUnitLayout::ShowImprovementsUnit(const Unit& upgradedUnit) {
  if (!unit) return;
  const float newPower = upgradedUnit.GetBasePower();
  const float oldPower = unit->GetBasePower();
  // Resetting first keeps previews from adding up: a metal shown by the previous one would stay if
  // the next has the unit's own metal.
  HideImprovements();
  if (upgradedUnit.metal != unit->metal) {
    if (currentFrame) {
      currentFrame->SetFrame(upgradedUnit.frame, upgradedUnit.metal, ELayoutViewSize::BIG);
    }
    if (upgradedStar) upgradedStar->SetInfo(upgradedUnit.star, upgradedUnit.metal);
  }
  // The glow index is the star number less one: a rise from 3 to 4 stars passes 3.
  if (unit->star < upgradedUnit.star && upgradedStar) upgradedStar->SetGlow(upgradedUnit.star - 1);
  // Compares unrounded values, so 127.2 to 127.9 still swaps the labels although the text reads
  // 127.
  if (newPower != oldPower) {
    if (normalPower) normalPower->SetEnabled(false);
    if (upgradedPower) {
      upgradedPower->SetText(std::to_string(static_cast<int64_t>(std::floor(newPower))));
    }
  }
  // Measured against the last preview, not the unit: after previews of 120 and 110, one of 115
  // plays the timeline.
  if (newPower > _previousUpgradedPower && _PowerExtraTimeline) _PowerExtraTimeline->Play();
  _previousUpgradedPower = newPower;
}

void P_UpgradedUnitLayout::HideImprovements() {
  if (!unit) return;
  if (currentFrame) currentFrame->SetFrame(unit->frame, unit->metal, ELayoutViewSize::BIG);
  if (upgradedStar) {
    upgradedStar->SetGlow(-1);
    upgradedStar->SetInfo(unit->star, unit->metal);
  }
  if (normalPower) normalPower->SetEnabled(true);
  if (upgradedPower) upgradedPower->SetText(std::string());
}

}  // namespace zq
