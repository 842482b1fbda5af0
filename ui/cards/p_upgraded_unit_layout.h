// P_UpgradedUnitLayout: the big card of the unit-detail screen that previews an upgrade: the
// upgraded frame and metal when the metal changes, the new star glowing when a star is gained,
// the upgraded base power in place of the normal power when it differs, and the power effect
// timeline when the previewed power beats the last one previewed.
#pragma once

#include <memory>

#include "platform/engine/ui/label.h"
#include "platform/engine/ui/timeline.h"
#include "ui/cards/p_unit_layout.h"
#include "ui/widgets/p_star_displayer.h"

namespace zq {

class P_UpgradedUnitLayout : public P_UnitLayout {
 public:
  static void DescribeFields(engine::FieldList<P_UpgradedUnitLayout>& f);

  void ShowImprovementsUnit(const Unit& upgradedUnit);
  void HideImprovements();
  void ResetPowerValues() { _previousUpgradedPower = 0; }

  engine::Ref<engine::Label> normalPower;
  engine::Ref<engine::Label> upgradedPower;
  engine::Ref<P_StarDisplayer> upgradedStar;
  engine::Ref<engine::Timeline> _PowerExtraTimeline;

 private:
  float _previousUpgradedPower = 0;
};

}  // namespace zq
