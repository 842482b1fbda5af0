// P_SubstitutionPopup: the popup in which the player picks the unit that comes into a tapped
// line-up slot ("ui"/"SubstitutionPopup" at home, "ui_half_time"/"HalfTimeSubstitution_Panel"
// in a match). It shows the squad without the outgoing unit in a grid of small cards, the units
// that may not come in dimmed and untappable, previews a pick on a copy of the line-up (the
// power numbers against the line-up as it was) and applies it to the real line-up only on OK,
// through the scene's substitution use case.
//
// Picking the picked card again clears the pick: OK is off again and the copy gets the outgoing
// unit back. An empty slot (no outgoing unit) takes the pick into the slot itself.
//
// The field prepares the popup once at set-up (shown without units, so it stays invisible; Setup
// binds the order button and readies the grid, reporting one frame later), and every slot tap then
// opens that same pooled instance. The order button sorts the grid by power, descending or
// ascending, and the order holds for later openings.
//
// P_SubstitutionCardContainer: one card of the grid, with its dimmed and picked looks and the
// sign of a unit of the active line-up.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "frame/pool/prefab_pool_helper.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/label.h"
#include "platform/engine/ui/rect_transform.h"
#include "screens/home/p_line_up_widgets.h"
#include "screens/home/p_synergy_feedback.h"
#include "screens/home/squad_units_order.h"
#include "ui/buttons/common_button.h"
#include "ui/cards/p_unit_card_container.h"
#include "ui/presenters/a_ui_presenter.h"
#include "ui/presenters/toolkit_params.h"

namespace zq {

class P_SubstitutionCardContainer : public P_UnitCardContainer {
 public:
  static void DescribeFields(engine::FieldList<P_SubstitutionCardContainer>& f);
  void Show(const std::shared_ptr<Unit>& unit, bool valid, bool inActiveLineUp,
            std::function<void(const std::shared_ptr<Unit>&)> onTap);
  void SetPicked(bool picked);
  bool IsValid() const { return valid_; }
  const std::shared_ptr<Unit>& ShownUnit() const { return shown_; }

  engine::Ref<CommonButton> button;
  engine::Ref<engine::GameObject> dim;
  engine::Ref<engine::GameObject> picked;
  engine::Ref<engine::GameObject> lineupBall;

 protected:
  void Awake() override;
  void OnRecycled() override;

 private:
  void OnClicked();
  std::shared_ptr<Unit> shown_;
  std::function<void(const std::shared_ptr<Unit>&)> onTap_;
  bool valid_ = false;
  bool bound_ = false;
};

// What the popup asks of its unit comparer (the two cards side by side, the leaving unit's stats
// against the incoming unit's). A template's comparer component implements it.
class ISubstitutionUnitComparer {
 public:
  virtual ~ISubstitutionUnitComparer() = default;
  virtual void Setup() = 0;
  // The leaving unit (null for an empty slot); `overrideLeagueRequirements` shows it as fitting.
  virtual void SetOriginalUnit(const std::shared_ptr<Unit>& unit,
                               const std::shared_ptr<LeagueEntity>& league,
                               bool overrideLeagueRequirements) = 0;
  // The incoming unit; null goes back to the leaving unit alone.
  virtual void SetNewUnit(const std::shared_ptr<Unit>& unit,
                          const std::shared_ptr<LeagueEntity>& league) = 0;
  virtual void ClearUnits() = 0;
};

class P_SubstitutionPopup : public AUiPresenter<SubstitutionPopupParams> {
 public:
  static constexpr int kColumns = 8;
  static void DescribeFields(engine::FieldList<P_SubstitutionPopup>& f);

  CommonButton* defaultBackButton() override { return _closeButton.Get(); }
  void Setup(std::function<void(P_SubstitutionPopup*)> onSetupComplete);
  // (Re)builds the grid's card source; reports to the set-up callback one frame later.
  void SetupSquadDisplayer();
  void ChangeUnitsOrder();
  EOrderType CurrentOrder() const { return order_; }
  void Show(std::shared_ptr<SubstitutionPopupParams> parameters) override;
  void Close() override;
  // A card of the grid was tapped (public for the tests).
  void OnUnitTapped(const std::shared_ptr<Unit>& unit);
  void DoSubstitution();
  void Cancel();

  bool OkEnabled() const { return okEnabled_; }
  const std::shared_ptr<LineUp>& TemporaryLineUp() const { return _temporaryLineUp; }
  const std::shared_ptr<Unit>& SelectedUnit() const { return _selectedUnit; }
  std::vector<P_SubstitutionCardContainer*> Cards() const;

  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Ref<CommonButton> _okButton;
  engine::Ref<engine::Label> _okButtonText;
  engine::Ref<CommonButton> _cancelButton;
  engine::Ref<CommonButton> _closeButton;
  engine::Ref<engine::RectTransform> _grid;
  engine::Ref<P_LineUpPowerNumbers> _lineUpPowerNumbers;
  engine::Ref<CommonButton> _orderButton;
  engine::Ref<engine::Label> _orderUnitsButtonText;
  engine::Ref<P_FieldStatComparision> _fieldStatComparision;
  // The template's unit comparer, when it has one: a component implementing
  // ISubstitutionUnitComparer, or any component of the object carrying one.
  engine::Ref<engine::Component> _unitComparer;

 protected:
  void Awake() override;
  void OnRecycled() override;

 private:
  void SetOk(bool enabled);
  bool Fits() const;
  void ShowGrid();
  void EnsureCards();
  void ShowOrderText();
  ISubstitutionUnitComparer* Comparer() const;

  std::shared_ptr<PrefabPoolHelper<P_SubstitutionCardContainer>> cards_;
  std::shared_ptr<Unit> _selectedUnit;
  std::shared_ptr<LineUp> _temporaryLineUp;
  std::function<void(P_SubstitutionPopup*)> _onSetupComplete;
  EOrderType order_ = EOrderType::POWER_DESCENDING;
  bool okEnabled_ = false;
  bool bound_ = false;
  bool orderBound_ = false;
};

}  // namespace zq
