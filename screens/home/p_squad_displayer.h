// The squad grid, reused by every screen that picks units from the squad (the squad screen, the
// substitution popup):
//
//   ASquadDisplayerCardContainer   one card slot: the card, the main-selection glow, the
//                                  secondary-selection darkening, validity (an invalid card is
//                                  dimmed and cannot be tapped), visibility; a tap reports the
//                                  slot to the displayer
//   P_SquadDisplayerCardContainer  the squad's slot: adds the number of a secondary pick, the
//                                  line-up ball, the league icon, the action arrow of a unit
//                                  that may be promoted or ranked up and the x2/x4 sacrifice
//                                  badge (which hides the arrow), the new-unit claim badge
//   P_SquadDisplayerRow            one row of four slots, the item of the grid's virtualised list
//   P_SquadDisplayer               the grid: the order, the selection (SquadSelection), the rows
//                                  bound for the visible part of the list only, the squad counter
//
// A screen sets the grid up once and then shows lists in it:
//
//   SquadDisplayerSetupData data;
//   data.SelectionMode = ESelectionTypeMode::SINGLE_SELECTION;
//   data.OnMainUnitSelected = [this](const std::shared_ptr<Unit>& u) { Select(u); };
//   displayer->Setup(std::move(data));
//   displayer->DisplayUnits(squad, /*invalid=*/nullptr, false, true, nullptr);
//
// Rows are made from the template "SquadRowSquad" or "SquadRowSubstitution" of bundle "units"
// (15 made in advance, 10 points apart) and rebound whenever they come into view; every mark a
// slot shows is derived again from the selection at each rebind, so selections survive
// scrolling. The list scrolls by the content's vertical position (ScrollTo, or a drag on the
// scroll view that moves the content).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/claims/claimable.h"
#include "frame/pool/poolable_component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/label.h"
#include "platform/engine/ui/rect_transform.h"
#include "records/shared_values.h"
#include "screens/home/squad_selection.h"
#include "screens/home/squad_units_order.h"
#include "ui/buttons/common_button.h"
#include "ui/cards/p_unit_card_container.h"
#include "ui/cards/squad_displayer_setup_data.h"
#include "ui/cards/v_unit_level_up_bonus_displayer.h"

namespace zq {

enum class ELayoutActionIcon : int32_t { NONE = 0, ARROW_ON = 1, ARROW_OFF = 2 };

class ASquadDisplayerCardContainer : public P_UnitCardContainer {
 public:
  using TapCallback = std::function<void(ASquadDisplayerCardContainer*)>;
  static constexpr float kInvalidAlpha = 0.4f;

  template <class S>
  static void DescribeSlotFields(engine::FieldList<S>& f) {
    f.Add("container", static_cast<engine::Ref<engine::RectTransform> S::*>(&S::container))
        .Add("canvasGroup", static_cast<engine::Ref<engine::CanvasGroup> S::*>(&S::canvasGroup))
        .Add("unitButton", static_cast<engine::Ref<CommonButton> S::*>(&S::unitButton))
        .Add("glowModifier", static_cast<engine::Ref<engine::GameObject> S::*>(&S::glowModifier))
        .Add("darkenModifier",
             static_cast<engine::Ref<engine::GameObject> S::*>(&S::darkenModifier));
  }

  virtual void SetUnitCard(const std::shared_ptr<Unit>& unit, TapCallback tap, bool hasClaims,
                           const std::shared_ptr<Unit>& selectedUnit);
  void RemoveUnit() override;
  void SetSelectedAsMain(bool enabled);
  virtual void SetSelectedAsSecundary(bool enabled, int value);
  void SetVisible(bool visible);
  void SetValid(bool valid);
  void SetGleamEffect(bool enabled);
  void SetButtonEnabled(bool enabled);
  void Clear();

  const std::shared_ptr<Unit>& SlotUnit() const { return slotUnit_; }
  bool IsVisible() const { return visible_; }
  bool IsValid() const { return valid_; }
  bool IsMainMarked() const { return main_; }
  bool IsSecondaryMarked() const { return secondary_; }
  // What a tap on the card does (the unit button's listener).
  void OnTapped();

  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<CommonButton> unitButton;
  engine::Ref<engine::GameObject> glowModifier;
  engine::Ref<engine::GameObject> darkenModifier;

 protected:
  void Awake() override;
  void OnRecycled() override;

 private:
  void ApplyInteractivity();

  TapCallback onClickCallback_;
  std::shared_ptr<Unit> slotUnit_;
  bool visible_ = true;
  bool valid_ = true;
  bool main_ = false;
  bool secondary_ = false;
  bool buttonBound_ = false;
};

class P_SquadDisplayerCardContainer : public ASquadDisplayerCardContainer {
 public:
  static void DescribeFields(engine::FieldList<P_SquadDisplayerCardContainer>& f) {
    DescribeSlotFields(f);
    f.Add("selectedNumber", &P_SquadDisplayerCardContainer::selectedNumber)
        .Add("numberCircle", &P_SquadDisplayerCardContainer::numberCircle)
        .Add("lineupBall", &P_SquadDisplayerCardContainer::lineupBall)
        .Add("isOnLeagueIcon", &P_SquadDisplayerCardContainer::isOnLeagueIcon)
        .Add("unitRankableIcon", &P_SquadDisplayerCardContainer::unitRankableIcon)
        .Add("_levelUpBonusDisplayer", &P_SquadDisplayerCardContainer::_levelUpBonusDisplayer)
        .Add("_claimable", &P_SquadDisplayerCardContainer::_claimable);
  }

  void SetUnitCard(const std::shared_ptr<Unit>& unit, TapCallback tap, bool hasClaims,
                   const std::shared_ptr<Unit>& selectedUnit) override;
  void SetSelectedAsSecundary(bool enabled, int value) override;
  void SetNeedsActionIcon(ELayoutActionIcon icon);
  void SetLineupSign(bool on);
  void SetIsOnLeagueIcon(bool on);
  // The x2/x4 badge of the unit as a sacrifice to `selectedUnit`; whether it shows.
  bool SetLevelUpBonus(const std::shared_ptr<Unit>& selectedUnit);
  // The new-unit badge: with claims on, it follows the unit's claim in group "Unit"; else off
  // and no longer managed.
  void SetClaim(const std::shared_ptr<Unit>& unit, bool hasClaims);
  bool ClaimShown() const;
  void RemoveUnit() override;

  ELayoutActionIcon ActionIcon() const { return actionIcon_; }
  bool LineupSign() const { return lineupBall && lineupBall->ActiveSelf(); }
  bool LeagueIcon() const { return isOnLeagueIcon && isOnLeagueIcon->ActiveSelf(); }
  bool BonusShown() const { return bonusShown_; }

  engine::Ref<engine::Label> selectedNumber;
  engine::Ref<engine::GameObject> numberCircle;
  engine::Ref<engine::GameObject> lineupBall;
  engine::Ref<engine::GameObject> isOnLeagueIcon;
  engine::Ref<engine::GameObject> unitRankableIcon;
  engine::Ref<V_UnitLevelUpBonusDisplayer> _levelUpBonusDisplayer;
  engine::Ref<DynamicClaimable> _claimable;

 protected:
  void Awake() override;
  void OnRecycled() override;

 private:
  ELayoutActionIcon actionIcon_ = ELayoutActionIcon::NONE;
  bool bonusShown_ = false;
};

class P_SquadDisplayerRow : public PoolableComponent {
 public:
  static void DescribeFields(engine::FieldList<P_SquadDisplayerRow>& f) {
    f.Add("canvasGroup", &P_SquadDisplayerRow::canvasGroup)
        .Add("cardContainers", &P_SquadDisplayerRow::cardContainers);
  }

  // Shows `unit` in slot `index` (no unit: the slot is emptied and hidden).
  void SetUnit(const std::shared_ptr<Unit>& unit, int index,
               ASquadDisplayerCardContainer::TapCallback tap, bool hasClaims,
               const std::shared_ptr<Unit>& selectedUnitToLevelUp);
  int GetItemsPerRow() const { return static_cast<int>(cardContainers.size()); }
  ASquadDisplayerCardContainer* GetContainerAt(int index) const;
  void SetVisible(bool visible);
  bool IsVisible() const { return visible_; }

  engine::Ref<engine::CanvasGroup> canvasGroup;
  std::vector<engine::Ref<ASquadDisplayerCardContainer>> cardContainers;

 protected:
  void OnDestroy() override;

 private:
  bool visible_ = true;
};

class P_SquadDisplayer : public engine::Component {
 public:
  using Units = std::vector<std::shared_ptr<Unit>>;
  enum class ESquadDisplayerRowType : int32_t { Squad = 0, Substitution = 1 };

  static constexpr int kRowsCreatedInAdvance = 15;
  static constexpr float kRowSpacing = 10.f;

  static void DescribeFields(engine::FieldList<P_SquadDisplayer>& f) {
    f.Add("_rowType", &P_SquadDisplayer::rowType)
        .Add("viewport", &P_SquadDisplayer::viewport)
        .Add("content", &P_SquadDisplayer::content)
        .Add("squadNumbers", &P_SquadDisplayer::squadNumbers)
        .Add("normalColor", &P_SquadDisplayer::normalColor)
        .Add("worseColor", &P_SquadDisplayer::worseColor)
        .Add("_unitsOrder", &P_SquadDisplayer::unitsOrder);
  }

  void Setup(SquadDisplayerSetupData data);
  // Shows `units`; with `invalid`, the units the validator refuses against it go last, dimmed.
  void DisplayUnits(const Units& units, const Units* invalid, bool disableAllUnits, bool hasClaims,
                    const std::shared_ptr<Unit>& unitToLevelUp);
  void SetSelectionMode(ESelectionTypeMode mode, int maxSelection);
  void SetValidator(SquadDisplayerSetupData::Units invalid,
                    decltype(SquadDisplayerSetupData::UnitValidator) validator);
  void SetGleamEnabled(bool enabled) { gleamEnabled_ = enabled; }
  void SetMainSelected(const std::shared_ptr<Unit>& unit);
  void ClearMainSelection();
  void ClearSecundarySelection();
  void ClearMultiMainSelection();
  void DeselectSecundary(const std::shared_ptr<Unit>& unit);
  void ChangeUnitsOrder();
  // Rebinds the rows in view (after a selection or list change).
  void RefreshShownItems();
  // Re-measures the viewport (its size changed).
  void UpdateLayout();
  void ScrollTo(int row);
  void Clear();

  // The slot a tap reaches, for the flows and the tests.
  void OnUnitContainerClicked(ASquadDisplayerCardContainer* slot);

  const Units& ShownUnits() const { return units_; }
  const SquadSelection& Selection() const { return selection_; }
  EOrderType Order() const { return unitsOrder; }
  int ItemCount() const { return itemCount_; }
  // The bound row of index `row`, or null when it is not in view.
  P_SquadDisplayerRow* RowAt(int row) const;
  // The slot that shows `unit`, or null when it is not in view.
  ASquadDisplayerCardContainer* SlotOf(const Unit& unit) const;
  bool IsInitialized() const { return initialized_; }
  // The counter's text ("size/limit") and whether it uses the worse style.
  static std::string SquadNumbersText(int size, int limit) {
    return std::to_string(size) + "/" + std::to_string(limit);
  }

  ESquadDisplayerRowType rowType = ESquadDisplayerRowType::Squad;
  engine::Ref<engine::RectTransform> viewport;
  engine::Ref<engine::RectTransform> content;
  engine::Ref<engine::Label> squadNumbers;
  engine::Color normalColor{1, 1, 1, 1};
  engine::Color worseColor{0.9f, 0.25f, 0.25f, 1};
  EOrderType unitsOrder = EOrderType::POWER_DESCENDING;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void TryFinishSetup();
  void UpdateSquadNumbers();
  void OnUserProgression(const Server::UserProgression& progression);
  void OnSquad(const Units& squad);
  void SortShown();
  void BindRows();
  void BindRow(P_SquadDisplayerRow& row, int index);
  P_SquadDisplayerRow* TakeRow();
  float RowPitch() const;

  SquadDisplayerSetupData data_;
  SquadSelection selection_;
  Units units_;
  Units invalid_;
  bool hasInvalid_ = false;
  bool disableAllUnits_ = false;
  bool hasClaims_ = false;
  bool gleamEnabled_ = false;
  std::shared_ptr<Unit> levelUpReference_;
  std::shared_ptr<P_SquadDisplayerRow> rowTemplate_;
  std::vector<P_SquadDisplayerRow*> rows_;
  std::vector<int> rowIndex_;
  int itemCount_ = 0;
  int setupCount_ = 0;
  int userLevel_ = 1;
  int squadSize_ = 0;
  bool initialized_ = false;
  bool subscribed_ = false;
  float lastScroll_ = -1.f;
  float lastViewport_ = -1.f;
  uint64_t setup_ = 0;
};

}  // namespace zq
