// P_Squad: the squad screen (tab Squad, template "Squad_Screen" of bundle "home_scene"): the
// player's units in the squad grid, sorted by power, with the squad size against its limit.
// Tapping a card selects it and shows its detail (big card, name, level, attack, pass, defense)
// in place of the sell panel; tapping it again, or the detail's card, clears the selection.
// With no unit selected the sell panel offers sell mode, in which the grid picks up to ten units
// and the units of any line-up (league line-ups included) go last, dimmed and untappable.
//
// Leaving the screen clears the selection and cancels a running sell mode. The grid's rows and
// cards are made when the screen first shows on a visit of Home, not at Home's start.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/label.h"
#include "screens/home/p_sell_units.h"
#include "screens/home/p_squad_displayer.h"
#include "screens/home/p_unit_upgrade.h"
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
        .Add("defenseTextField", &P_UnitDetail::defenseTextField)
        .Add("extraAttackTextField", &P_UnitDetail::extraAttackTextField)
        .Add("extraPassTextField", &P_UnitDetail::extraPassTextField)
        .Add("extraDefenseTextField", &P_UnitDetail::extraDefenseTextField)
        .Add("normalColor", &P_UnitDetail::normalColor)
        .Add("betterColor", &P_UnitDetail::betterColor)
        .Add("worseColor", &P_UnitDetail::worseColor)
        .Add("currentLevelFontSize", &P_UnitDetail::currentLevelFontSize);
  }

  void Show(const std::shared_ptr<Unit>& unit);
  void Hide();
  void UpdateUnitStats();
  // The preview of an upgrade against the current unit: the level and its maximum with their
  // rises marked, and "+n" beside each base stat that changes.
  void ShowImprovements(const std::shared_ptr<Unit>& updated);
  void HideImprovements() { UpdateUnitStats(); }
  const std::shared_ptr<Unit>& CurrentUnit() const { return currentUnit_; }
  // "<size=S><color=#RRGGBBAA>level</color></size>/<color=#RRGGBBAA>max</color>", a rise in
  // bold and in the better colour.
  std::string GetLevelText(const Unit& unit, int levelDelta, int maxLevelDelta) const;

  std::function<void()> OnUnitPressed;

  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<P_UnitCardContainer> portraitContainer;
  engine::Ref<CommonButton> cardButton;
  engine::Ref<engine::Label> unitName;
  engine::Ref<engine::Label> levelTextField;
  engine::Ref<engine::Label> attackTextField;
  engine::Ref<engine::Label> passTextField;
  engine::Ref<engine::Label> defenseTextField;
  engine::Ref<engine::Label> extraAttackTextField;
  engine::Ref<engine::Label> extraPassTextField;
  engine::Ref<engine::Label> extraDefenseTextField;
  engine::Color normalColor{1, 1, 1, 1};
  engine::Color betterColor{0.3f, 0.85f, 0.4f, 1};
  engine::Color worseColor{0.95f, 0.35f, 0.35f, 1};
  int32_t currentLevelFontSize = 44;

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
        .Add("unitUpgrade", &P_Squad::unitUpgrade)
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
  engine::Ref<P_UnitUpgrade> unitUpgrade;
  engine::Ref<CommonButton> sortButton;
  engine::Ref<engine::Label> sortText;

 private:
  void OnMainUnitSelected(const std::shared_ptr<Unit>& unit);
  void OnSquadChanged(const Units& squad);
  void ShowSquad();
  void OnUpgradeBoxOpen(EUnitUpgradeType type, bool canUpgrade);
  void OnUpgradeBoxClose();
  void EnterSellMode();
  void ExitSellMode();
  void UpdateSortText();
  void TryReportReady();
  // Sets the list up with what Setup prepared, once per visit.
  void SetUpDisplayer();

  std::function<void()> onSetupComplete_;
  std::unique_ptr<SquadDisplayerSetupData> displayerSetup_;
  int elementsToSetup_ = 0;
  Units squad_;
  std::shared_ptr<Unit> selectedUnit_;
  bool sellMode_ = false;
  EUnitUpgradeType upgradeMode_ = EUnitUpgradeType::NONE;
  bool subscribed_ = false;
  uint64_t setup_ = 0;
};

}  // namespace zq
