// P_Squad: the squad screen (tab Squad, template "Squad_Screen" of bundle "home_scene"): the
// player's units in the squad grid, sorted by power, with the squad size against its limit.
// Tapping a card selects it and shows its detail (big card, name, level, attack, pass, defense)
// in place of the sell panel; tapping it again, or the detail's card, clears the selection.
// With no unit selected the sell panel offers sell mode, in which the grid picks up to ten units
// and the units of any line-up (league line-ups included) go last, dimmed and untappable.
//
// Leaving the screen clears the selection and cancels a running sell mode.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/label.h"
#include "screens/home/p_sell_units.h"
#include "screens/home/p_squad_displayer.h"
#include "ui/buttons/common_button.h"
#include "ui/cards/p_unit_card_container.h"
#include "ui/presenters/a_screen.h"

namespace zq {

// The selected unit's block: its big card, name, level and the three stats.
class P_UnitDetail : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<P_UnitDetail>& f) {
    f.Add("canvasGroup", &P_UnitDetail::canvasGroup)
        .Add("portraitContainer", &P_UnitDetail::portraitContainer)
        .Add("cardButton", &P_UnitDetail::cardButton)
        .Add("unitName", &P_UnitDetail::unitName)
        .Add("levelTextField", &P_UnitDetail::levelTextField)
        .Add("attackTextField", &P_UnitDetail::attackTextField)
        .Add("passTextField", &P_UnitDetail::passTextField)
        .Add("defenseTextField", &P_UnitDetail::defenseTextField);
  }

  void Show(const std::shared_ptr<Unit>& unit);
  void Hide();
  void UpdateUnitStats();
  const std::shared_ptr<Unit>& CurrentUnit() const { return currentUnit_; }

  std::function<void()> OnUnitPressed;

  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<P_UnitCardContainer> portraitContainer;
  engine::Ref<CommonButton> cardButton;
  engine::Ref<engine::Label> unitName;
  engine::Ref<engine::Label> levelTextField;
  engine::Ref<engine::Label> attackTextField;
  engine::Ref<engine::Label> passTextField;
  engine::Ref<engine::Label> defenseTextField;

 protected:
  void Awake() override;

 private:
  std::shared_ptr<Unit> currentUnit_;
};

class P_Squad : public AScreen {
 public:
  using Units = std::vector<std::shared_ptr<Unit>>;

  static void DescribeFields(engine::FieldList<P_Squad>& f) {
    DescribeScreenFields(f);
    f.Add("squadDisplayer", &P_Squad::squadDisplayer)
        .Add("sellUnits", &P_Squad::sellUnits)
        .Add("unitDetail", &P_Squad::unitDetail)
        .Add("sortButton", &P_Squad::sortButton)
        .Add("sortText", &P_Squad::sortText);
  }

  void Setup(std::function<void()> pOnSetupCompleteCallback) override;
  void OnBeginShow(int pSectionIndex) override;
  void OnBeginHide() override;
  void OnSceneExit() override;

  // Clears the selection: the detail hides and the sell panel shows.
  void ResetSelection();
  const std::shared_ptr<Unit>& SelectedUnit() const { return selectedUnit_; }

  engine::Ref<P_SquadDisplayer> squadDisplayer;
  engine::Ref<P_SellUnits> sellUnits;
  engine::Ref<P_UnitDetail> unitDetail;
  engine::Ref<CommonButton> sortButton;
  engine::Ref<engine::Label> sortText;

 private:
  void OnMainUnitSelected(const std::shared_ptr<Unit>& unit);
  void OnSquadChanged(const Units& squad);
  void ShowSquad();
  void EnterSellMode();
  void ExitSellMode();
  void UpdateSortText();
  void TryReportReady();

  std::function<void()> onSetupComplete_;
  int elementsToSetup_ = 0;
  Units squad_;
  std::shared_ptr<Unit> selectedUnit_;
  bool sellMode_ = false;
  bool subscribed_ = false;
  uint64_t setup_ = 0;
};

}  // namespace zq
