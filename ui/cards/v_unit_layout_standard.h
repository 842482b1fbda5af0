// The STANDARD content views of a unit card: BIG (role label, stars, power, portrait, flag and
// the club's crest), MEDIUM (role label, stars, power, portrait) and NANO (stars, portrait and,
// as level-up material, the experience bonus badge for the unit being levelled up).
#pragma once

#include <memory>
#include <string>

#include "platform/engine/fields.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/label.h"
#include "ui/cards/av_unit_layout_view_type.h"
#include "ui/cards/v_unit_level_up_bonus_displayer.h"
#include "ui/widgets/p_star_displayer.h"

namespace zq {

class V_UnitLayout_STANDARD_BIG : public AV_UnitLayoutViewType {
 public:
  static void DescribeFields(engine::FieldList<V_UnitLayout_STANDARD_BIG>& f);
  void SetUnit(const std::shared_ptr<const Unit>& unit) override;

  engine::Ref<engine::Image> flag;
  engine::Ref<engine::Image> portrait;
  engine::Ref<engine::Label> playerTypeSmall;
  engine::Ref<engine::Label> power;
  engine::Ref<P_StarDisplayer> stars;
  engine::Ref<engine::Image> crest;  // optional

 private:
  std::string stringBuilder;
};

class V_UnitLayout_STANDARD_MEDIUM : public AV_UnitLayoutViewType {
 public:
  static void DescribeFields(engine::FieldList<V_UnitLayout_STANDARD_MEDIUM>& f);
  void SetUnit(const std::shared_ptr<const Unit>& unit) override;

  engine::Ref<engine::Image> portrait;
  engine::Ref<engine::Label> playerTypeSmall;
  engine::Ref<engine::Label> power;
  engine::Ref<P_StarDisplayer> stars;

 private:
  std::string stringBuilder;
};

class V_UnitLayout_STANDARD_NANO : public AV_UnitLayoutViewType {
 public:
  static void DescribeFields(engine::FieldList<V_UnitLayout_STANDARD_NANO>& f);
  void SetUnit(const std::shared_ptr<const Unit>& unit) override;
  // Shows the remembered unit's level-up bonus for `unitToLevelUp` on the badge, if any.
  void SetUnit(const std::shared_ptr<const Unit>& unit,
               const std::shared_ptr<const Unit>& unitToLevelUp);
  void RecycleView() override;

  engine::Ref<engine::Image> portrait;
  engine::Ref<P_StarDisplayer> stars;
  engine::Ref<V_UnitLevelUpBonusDisplayer> _levelUpBonusDisplayer;  // optional

 private:
  std::shared_ptr<const Unit> _currentUnit;
};

}  // namespace zq
