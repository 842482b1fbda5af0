// P_UnitComparer: the substitution popup's two cards side by side, the unit that leaves and the
// unit that comes in, each with its name and its attack, pass and defense. The incoming unit's
// three stats are compared against the leaving unit's (better or worse styling, P_StatText).
//
// A leaving unit that does not fit the popup's league shows as the empty placeholder, with no
// name and hidden zero stats (an incoming unit is then compared against zero), unless the popup
// overrides the league's requirements (a unit already in the line-up during a match). Taking the
// incoming unit away puts the comparer back as if only the leaving unit had been set, without
// the override. An empty slot (no leaving unit) shows no name and hidden stats on the leaving
// side, and a pick is compared against nothing.
//
// P_UnitComparerCardContainer: one card slot of the comparer; its placeholder (`canvasGroup`)
// shows while the slot has no card, or while its unit does not fit.
#pragma once

#include <memory>

#include "frame/pool/poolable_component.h"
#include "match/engine/units/stat.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/label.h"
#include "screens/home/p_substitution_popup.h"
#include "ui/cards/p_unit_card_container.h"
#include "ui/lineup_stats/p_stat_text.h"

namespace zq {

class P_UnitComparerCardContainer : public P_UnitCardContainer {
 public:
  static void DescribeFields(engine::FieldList<P_UnitComparerCardContainer>& f);

  void SetUnitCard(const std::shared_ptr<const Unit>& unit, ELayoutViewType viewType,
                   ELayoutViewSize viewSize) override;
  void OnUnitPrefabLoaded(const P_UnitLayout& prefab) override;
  void RemoveUnit() override;
  void SetFitsRequirements(bool fits) override;

  engine::Ref<engine::CanvasGroup> canvasGroup;

 private:
  void ShowCardLayout();
  bool fits_ = true;
};

class P_UnitComparer : public PoolableComponent, public ISubstitutionUnitComparer {
 public:
  static void DescribeFields(engine::FieldList<P_UnitComparer>& f);

  void Setup() override {}
  void SetOriginalUnit(const std::shared_ptr<Unit>& unit,
                       const std::shared_ptr<LeagueEntity>& league,
                       bool overrideLeagueRequirements) override;
  void SetNewUnit(const std::shared_ptr<Unit>& unit,
                  const std::shared_ptr<LeagueEntity>& league) override;
  void ClearUnits() override;

  const std::shared_ptr<Unit>& OriginalUnit() const { return _originalUnit; }
  const std::shared_ptr<Unit>& NewUnit() const { return _newUnit; }

  engine::Ref<P_UnitComparerCardContainer> _originalContainer;
  engine::Ref<P_UnitComparerCardContainer> _newContainer;
  engine::Ref<engine::Label> _originalName;
  engine::Ref<engine::Label> _newName;
  engine::Ref<P_StatText> _originalAttack;
  engine::Ref<P_StatText> _newAttack;
  engine::Ref<P_StatText> _originalPass;
  engine::Ref<P_StatText> _newPass;
  engine::Ref<P_StatText> _originalDefense;
  engine::Ref<P_StatText> _newDefense;

 protected:
  void OnRecycled() override;

 private:
  void EmptyNewSide();

  std::shared_ptr<Unit> _originalUnit;
  std::shared_ptr<Unit> _newUnit;
  Stat _originalAttackValue;
  Stat _originalPassValue;
  Stat _originalDefenseValue;
};

void RegisterUnitComparerComponents();

}  // namespace zq
