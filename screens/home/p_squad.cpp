/*
 * Connects the squad grid, the unit detail, the upgrade boxes and the sell panel, which reach each
 * other through callbacks set in P_Squad::Setup. A pick in the grid goes to the detail and the
 * upgrade boxes, or to the sell panel in sell mode. The shared state is squad_, selectedUnit_,
 * upgradeMode_ and sellMode_: ShowSquad reads them to decide which units are refused, so they must
 * be set before it is called. The grid itself is set up at the first show, and until then
 * ShowSquad returns without effect.
 */
#include "screens/home/p_squad.h"

#include <algorithm>

#include "analytics/tracking/i_send_screen_tracking_event_command.h"
#include "economy/lineup/uc_check_unit_in_line_ups.h"
#include "economy/progression/uc_player_squad_subscription.h"
#include "economy/unit_progression/uc_player_units.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "match/engine/units/unit.h"
#include "screens/home/home_ui.h"
#include "screens/home/improve_post_roll.h"
#include "screens/home/p_home_scene.h"
#include "screens/home/unit_upgrade_animations.h"
#include "ui/manager/general_utils.h"
#include "ui/manager/ui_manager.h"

namespace zq {

namespace {

// The animation of an applied upgrade; the post-roll it ends in gives the header's buttons back
// after an improve, which the level-up took away.
void ShowUpgradeAnimation(EUnitUpgradeType type, const std::shared_ptr<Unit>& before,
                          const std::shared_ptr<Unit>& after,
                          const std::vector<std::shared_ptr<Unit>>& used) {
  // Without both units or a UIManager only the animation is left out; the upgrade has already been
  // applied.
  if (!before || !after) return;
  auto* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>();
  if (!ui) return;
  if (type == EUnitUpgradeType::PROMOTE) {
    auto params = ObjectPool::Get<UnitPromotionAnimationParams>();
    params->UnitBefore = before;
    params->UnitAfter = after;
    // A promotion uses one partner, so the first used unit is enough; the level-up below passes
    // the whole list.
    params->UnitToSacrifice = used.empty() ? nullptr : used.front();
    ui->Show(params);
  } else if (type == EUnitUpgradeType::RANKUP) {
    auto params = ObjectPool::Get<UnitRankUpAnimationParams>();
    params->UnitBefore = before;
    params->UnitAfter = after;
    ui->Show(params);
  } else {
    auto params = ObjectPool::Get<UnitLevelUpAnimationParams>();
    params->UnitBefore = before;
    params->UnitAfter = after;
    params->Sacrifices = used;
    ui->Show(params);
  }
}

// Whether the unit stands in any line-up or league line-up: such units are never offered for a
// sale or as a sacrifice.
bool InAnyLineUp(const std::shared_ptr<Unit>& unit) {
  // The lambda writes to a local, so CheckAll has to answer before this function returns. The
  // league check is asked only when the first one found nothing.
  auto check = ObjectPool::Get<UC_CheckUnitInLineUps>();
  bool inLineUp = false;
  check->CheckAll(unit).OnSuccess([&inLineUp](bool holds) { inLineUp = holds; });
  return inLineUp || check->CheckIsOnLeague(unit);
}

}  // namespace

// --- P_UnitDetail

void P_UnitDetail::Awake() {
  // OnUnitPressed is read at the press, not here, so P_Squad can set it after Awake.
  if (cardButton) {
    cardButton->AddListener([this] {
      if (OnUnitPressed) OnUnitPressed();
    });
  }
  home::SetGroupVisible(canvasGroup, false);
}

// A null unit hides the group and clears the stat differences; the other texts keep their old
// values, out of sight.
void P_UnitDetail::Show(const std::shared_ptr<Unit>& unit) {
  currentUnit_ = unit;
  if (portraitContainer) {
    portraitContainer->SetUnitCard(unit, ELayoutViewType::STANDARD, ELayoutViewSize::MEDIUM);
  }
  home::SetGroupVisible(canvasGroup, unit != nullptr);
  UpdateUnitStats();
}

// Dropping the unit also makes a late ShowImprovements harmless: it falls back to UpdateUnitStats,
// which stops when there is no unit.
void P_UnitDetail::Hide() {
  currentUnit_.reset();
  if (portraitContainer) portraitContainer->RemoveUnit();
  home::SetGroupVisible(canvasGroup, false);
}

// Builds rich text in which the size applies to the level alone, so the maximum keeps the label's
// own size. A number whose delta is above zero is bold in betterColor; zero or less leaves it in
// normalColor.
std::string P_UnitDetail::GetLevelText(const Unit& unit, int levelDelta, int maxLevelDelta) const {
  const auto part = [this](int value, int delta) {
    const std::string number = std::to_string(value);
    return "<color=#" + home::Hex8(delta > 0 ? betterColor : normalColor) + ">" +
           (delta > 0 ? "<b>" + number + "</b>" : number) + "</color>";
  };
  return "<size=" + std::to_string(currentLevelFontSize) + ">" + part(unit.level, levelDelta) +
         "</size>/" + part(unit.levelMax, maxLevelDelta);
}

// Previews the unit as it would be after the upgrade. currentUnit_ is not changed, so each preview
// is measured against the real unit and UpdateUnitStats can undo it.
void P_UnitDetail::ShowImprovements(const std::shared_ptr<Unit>& updated) {
  if (!currentUnit_ || !updated) {
    UpdateUnitStats();
    return;
  }
  const Unit& current = *currentUnit_;
  // A rank-up from 40/40 to 1/50 gives a level delta of max(1 - 40, 0) = 0 and a maximum delta of
  // 10: the 1 is plain, the 50 highlighted.
  const int levelDelta = std::max(updated->level - current.level, 0);
  const int maxLevelDelta = updated->levelMax - current.levelMax;
  if (updated->level >= updated->levelMax) {
    home::SetText(levelTextField, "<color=#" + home::Hex8(betterColor) + "><b>" +
                                      home::Text("common_max_level_small") + "</b></color>");
  } else {
    home::SetText(levelTextField, home::Text("common_level") + " " +
                                      GetLevelText(*updated, levelDelta, maxLevelDelta));
  }
  const auto stat = [&](EStatType type, const engine::Ref<engine::Label>& text,
                        const engine::Ref<engine::Label>& extra) {
    // Both values come from the same method, so the difference shows nothing but the upgrade. 50
    // to 53 reads "53" with "+3", 50 to 47 reads "47" with "-3", where the minus comes from
    // std::to_string.
    const int before = current.GetStatBaseValue(type);
    const int after = updated->GetStatBaseValue(type);
    home::SetText(text, std::to_string(after));
    // A rise reads "+n", a drop (a rank-up restarts the level) "-n".
    const int delta = after - before;
    home::SetText(extra, delta == 0  ? std::string()
                         : delta > 0 ? "+" + std::to_string(delta)
                                     : std::to_string(delta));
    if (extra) extra->SetColor(delta < 0 ? worseColor : betterColor);
  };
  stat(EStatType::ATTACK, attackTextField, extraAttackTextField);
  stat(EStatType::PASS, passTextField, extraPassTextField);
  stat(EStatType::DEFENSE, defenseTextField, extraDefenseTextField);
}

void P_UnitDetail::UpdateUnitStats() {
  // Cleared before the unit test, so no preview difference stays behind even when there is no
  // unit.
  home::SetText(extraAttackTextField, std::string());
  home::SetText(extraPassTextField, std::string());
  home::SetText(extraDefenseTextField, std::string());
  if (!currentUnit_) return;
  const Unit& unit = *currentUnit_;
  home::SetText(unitName, unit.name + " " + unit.surname);
  if (unit.level >= unit.levelMax) {
    home::SetText(levelTextField, home::Text("common_max_level_small"));
  } else {
    home::SetText(levelTextField, home::Text("common_level") + " " + GetLevelText(unit, 0, 0));
  }
  home::SetText(attackTextField, std::to_string(unit.GetAreaStat(EStatType::ATTACK)));
  home::SetText(passTextField, std::to_string(unit.GetAreaStat(EStatType::PASS)));
  home::SetText(defenseTextField, std::to_string(unit.GetAreaStat(EStatType::DEFENSE)));
}

// --- P_Squad

void P_Squad::Setup(std::function<void()> pOnSetupCompleteCallback) {
  onSetupComplete_ = std::move(pOnSetupCompleteCallback);
  // Two parts must finish before the screen reports: the squad's load and the grid's preparation.
  // They may end in either order, and TryReportReady fires when the count reaches 0.
  elementsToSetup_ = 2;
  // Callbacks of this set-up keep the number, so a squad that arrives after a newer Setup does not
  // lower the new count.
  const uint64_t setup = ++setup_;
  engine::Ref<P_Squad> self(this);
  if (sortButton) {
    // Setup can run again on the same object; without this, one press would change the order
    // several times.
    sortButton->RemoveListeners();
    sortButton->AddListener([self] {
      if (!self || !self->squadDisplayer) return;
      home::Play(Sound::Button);
      self->squadDisplayer->ChangeUnitsOrder();
      self->UpdateSortText();
    });
  }
  UpdateSortText();
  if (unitDetail) {
    // Pressing the card in the detail closes it and goes back to the plain list.
    unitDetail->OnUnitPressed = [self] {
      if (self) self->ResetSelection();
    };
  }
  if (sellUnits) {
    sellUnits->Setup();
    sellUnits->OnEnterSellMode = [self] {
      if (self) self->EnterSellMode();
    };
    sellUnits->OnExitSellMode = [self] {
      if (self) self->ExitSellMode();
    };
  }
  if (unitUpgrade) {
    unitUpgrade->BindBoxes();
    unitUpgrade->OnUpgradeBoxOpen = [self](EUnitUpgradeType type, float, bool canUpgrade) {
      if (self) self->OnUpgradeBoxOpen(type, canUpgrade);
    };
    unitUpgrade->OnUpgradeBoxClose = [self] {
      if (self) self->OnUpgradeBoxClose();
    };
    unitUpgrade->OnPreUpgrade = [self](const std::shared_ptr<Unit>& unit, bool has,
                                       EUnitUpgradeType type) {
      if (!self || !self->unitDetail) return;
      // With has false the preview is taken back, except for PROMOTE, where the detail keeps what
      // it shows.
      if (has) {
        self->unitDetail->ShowImprovements(unit);
      } else if (type != EUnitUpgradeType::PROMOTE) {
        self->unitDetail->HideImprovements();
      }
    };
    // The box asks for a sacrifice to be dropped and the grid does it, so the grid stays the owner
    // of the selection.
    unitUpgrade->OnRequestDeselect = [self](const std::shared_ptr<Unit>& unit) {
      if (self && self->squadDisplayer) self->squadDisplayer->DeselectSecundary(unit);
    };
    unitUpgrade->OnUpgraded = [](EUnitUpgradeType type, const std::shared_ptr<Unit>& before,
                                 const std::shared_ptr<Unit>& after, const Units& used) {
      ShowUpgradeAnimation(type, before, after, used);
    };
  }
  // The subscription outlives single set-ups and ends in OnSceneExit; the flag keeps one handler
  // per screen.
  if (!subscribed_) {
    ObjectPool::Get<UC_PlayerSquadSubscription>()->Subscribe(
        UC_PlayerSquadSubscription::Handler::Bind(this, &P_Squad::OnSquadChanged));
    subscribed_ = true;
  }
  ObjectPool::Get<UC_GetPlayerUnits>()
      ->GetSquad()
      .OnSuccess([self, setup](const Units& squad) {
        if (!self || self->setup_ != setup) return;
        self->squad_ = squad;
        --self->elementsToSetup_;
        // Before the first show the grid is not initialized and this does nothing; the grid's own
        // OnSetupComplete then shows the stored squad.
        self->ShowSquad();
        self->TryReportReady();
      })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
  if (!squadDisplayer) {
    // With no grid its part counts as done, otherwise the screen would not report and
    // P_ScreenNavigation would keep waiting for it.
    --elementsToSetup_;
    TryReportReady();
    return;
  }
  SquadDisplayerSetupData data;
  data.SelectionMode = ESelectionTypeMode::SINGLE_SELECTION;
  data.OnMainUnitSelected = [self](const std::shared_ptr<Unit>& unit) {
    if (self) self->OnMainUnitSelected(unit);
  };
  data.OnSecondaryUnitsSelected = [self](const Units& units, const std::shared_ptr<Unit>& forUnit) {
    if (self && self->unitUpgrade) self->unitUpgrade->SetSacrifyceUnits(units, forUnit);
  };
  data.OnMultiMainUnitsSelected = [self](const Units& units) {
    if (self && self->sellUnits) self->sellUnits->UpdateSellList(units);
  };
  // The squad may have loaded long before the grid is ready, so it is shown from here as well.
  data.OnSetupComplete = [self, setup] {
    if (!self || self->setup_ != setup) return;
    self->ShowSquad();
  };
  // The list's rows and cards are seen only on this screen: they are made when it first shows,
  // not at Home's start.
  displayerSetup_ = std::make_unique<SquadDisplayerSetupData>(std::move(data));
  // Ready means that the grid's data is stored, not that the grid exists; waiting for the grid
  // would hold up Home until this screen is opened.
  --elementsToSetup_;
  TryReportReady();
}

// Works once per Setup: the data is moved out before the grid's Setup runs, so later shows find a
// null pointer and return.
void P_Squad::SetUpDisplayer() {
  if (!displayerSetup_ || !squadDisplayer) return;
  std::unique_ptr<SquadDisplayerSetupData> data = std::move(displayerSetup_);
  squadDisplayer->Setup(std::move(*data));
}

void P_Squad::TryReportReady() {
  if (elementsToSetup_ > 0) return;
  // Moved out before the call, so the callback runs at most once even if it leads back here. A
  // moved-from std::function has no defined content, hence the explicit null below.
  if (auto done = std::move(onSetupComplete_)) done();
  onSetupComplete_ = nullptr;
}

void P_Squad::UpdateSortText() {
  if (!squadDisplayer) return;
  home::SetText(sortText, home::Text(squadDisplayer->Order() == EOrderType::POWER_DESCENDING
                                         ? "squad_sort_power_descending"
                                         : "squad_sort_power_ascending"));
}

void P_Squad::OnSquadChanged(const Units& squad) {
  squad_ = squad;
  if (selectedUnit_) {
    std::shared_ptr<Unit> kept;
    for (const auto& unit : squad_) {
      // Matched by instanceId, because a changed squad can hold a new object for the same unit.
      if (unit && unit->instanceId == selectedUnit_->instanceId) kept = unit;
    }
    // The selected unit has left the squad, for example through a sale, so nothing may go on
    // pointing to it.
    if (!kept) {
      ResetSelection();
    } else {
      // The squad holds the upgraded unit now: the detail and the selection follow it.
      selectedUnit_ = kept;
      if (squadDisplayer) squadDisplayer->SetMainSelected(kept);
      // While an upgrade box is open the detail and the boxes are left alone, so a preview is not
      // overwritten. OnUpgradeBoxClose shows selectedUnit_ later, which is the new object by then.
      if (unitDetail && upgradeMode_ == EUnitUpgradeType::NONE) unitDetail->Show(kept);
      if (unitUpgrade && upgradeMode_ == EUnitUpgradeType::NONE) unitUpgrade->SetCurrentUnit(kept);
    }
  }
  ShowSquad();
}

// Upgrade mode is tested before sell mode, and with neither the whole squad is shown with no
// refused units.
void P_Squad::ShowSquad() {
  if (!squadDisplayer || !squadDisplayer->IsInitialized()) return;
  if (upgradeMode_ != EUnitUpgradeType::NONE && selectedUnit_) {
    // Sacrifices: never a unit of a line-up, never the unit itself; a promotion takes only a
    // partner of its metal that is ready itself; a rank-up takes none.
    Units invalid;
    const Units candidates = P_PromoteUnitBox::SelectValidUnitsToPromote(*selectedUnit_, squad_);
    for (const auto& unit : squad_) {
      bool refused = InAnyLineUp(unit) || unit->instanceId == selectedUnit_->instanceId;
      if (upgradeMode_ == EUnitUpgradeType::PROMOTE) {
        // Compared by pointer, so the candidates must be the same objects that squad_ holds; an
        // equal copy would be refused.
        refused = refused || std::none_of(candidates.begin(), candidates.end(),
                                          [&](const auto& c) { return c == unit; });
      }
      if (refused) invalid.push_back(unit);
    }
    // The check goes by instanceId rather than by pointer, so it still refuses a unit whose object
    // has been replaced since the list was built.
    squadDisplayer->SetValidator(invalid, [](const std::shared_ptr<Unit>& unit, const Units& bad) {
      for (const auto& other : bad) {
        if (other && unit && other->instanceId == unit->instanceId) return false;
      }
      return true;
    });
    // A rank-up takes no units, and a unit that cannot promote yet has no use for a partner. An
    // improve disables just the refused ones.
    const bool disableAll =
        upgradeMode_ == EUnitUpgradeType::RANKUP ||
        (upgradeMode_ == EUnitUpgradeType::PROMOTE && !selectedUnit_->CanPromote());
    squadDisplayer->DisplayUnits(squad_, &invalid, disableAll, true, selectedUnit_);
    return;
  }
  if (sellMode_) {
    // The units of any line-up are refused: they are shown last, dimmed.
    Units invalid;
    for (const auto& unit : squad_) {
      if (InAnyLineUp(unit)) invalid.push_back(unit);
    }
    squadDisplayer->SetValidator(invalid, [](const std::shared_ptr<Unit>& unit, const Units& bad) {
      for (const auto& other : bad) {
        if (other && unit && other->instanceId == unit->instanceId) return false;
      }
      return true;
    });
    squadDisplayer->DisplayUnits(squad_, &invalid, false, true, nullptr);
    return;
  }
  squadDisplayer->DisplayUnits(squad_, nullptr, false, true, nullptr);
}

// The grid reports null when its selection is taken away, which is handled like closing the
// detail.
void P_Squad::OnMainUnitSelected(const std::shared_ptr<Unit>& unit) {
  if (!unit) {
    ResetSelection();
    return;
  }
  // Read before selectedUnit_ changes: the first pick reports "UnitDetail", and moving straight
  // from one unit to another reports "UnitDetailChanged".
  const bool opens = !selectedUnit_;
  selectedUnit_ = unit;
  if (unitDetail) unitDetail->Show(unit);
  if (unitUpgrade) unitUpgrade->SetCurrentUnit(unit);
  // A sale cannot be started while a unit is selected; ResetSelection brings the panel back.
  if (sellUnits) sellUnits->Hide();
  UIManager::OnScreenChanged(opens ? "UnitDetail" : "UnitDetailChanged", true);
  if (auto tracking = Containers::TryResolve<ISendScreenTrackingEventCommand>()) {
    tracking->Execute("Equipo_Jugador", unit->fullName());
  }
}

// Returns to the plain list from a selection or an open upgrade box. It can be called with nothing
// selected, as OnBeginHide does on each hide.
void P_Squad::ResetSelection() {
  // Kept before the unit is dropped, so that the closing is reported only if a detail was open.
  const bool closes = selectedUnit_ != nullptr;
  if (unitUpgrade) {
    // Closing the box may lead to OnUpgradeBoxClose, which shows the detail again for the unit
    // still selected. The selection and the detail are therefore cleared after this, not before.
    unitUpgrade->CloseUpgradeBox();
    unitUpgrade->Clear();
  }
  // Set here too, so the mode ends even when there is no unitUpgrade to report a closing.
  upgradeMode_ = EUnitUpgradeType::NONE;
  if (squadDisplayer) squadDisplayer->SetSelectionMode(ESelectionTypeMode::SINGLE_SELECTION, 1);
  selectedUnit_.reset();
  if (squadDisplayer) {
    squadDisplayer->ClearMainSelection();
    squadDisplayer->ClearSecundarySelection();
    squadDisplayer->RefreshShownItems();
  }
  if (unitDetail) unitDetail->Hide();
  if (sellUnits) sellUnits->Show();
  if (closes) UIManager::OnScreenChanged("UnitDetail", false);
}

void P_Squad::OnUpgradeBoxOpen(EUnitUpgradeType type, bool canUpgrade) {
  if (!squadDisplayer) return;
  // Set before ShowSquad below, which would otherwise list the squad without refusing any
  // sacrifice.
  upgradeMode_ = type;
  // Units picked for another box must not carry over into this one.
  squadDisplayer->ClearSecundarySelection();
  switch (type) {
    case EUnitUpgradeType::IMPROVE:
      squadDisplayer->SetSelectionMode(ESelectionTypeMode::MULTI_SELECTION,
                                       static_cast<int>(P_ImproveUnitBox::kMaxSacrifices));
      break;
    case EUnitUpgradeType::PROMOTE:
      // The unit being promoted stays the main selection and its partner is a secondary one. A
      // limit of 0 lets no partner be picked while the promotion is not possible.
      squadDisplayer->SetSelectionMode(ESelectionTypeMode::SINGLE_SECONDARY_SELECTION,
                                       canUpgrade ? 1 : 0);
      // With no partner in the squad the box's text gives the reason, in place of an empty choice.
      if (selectedUnit_ && unitUpgrade && unitUpgrade->PromoteBox() &&
          P_PromoteUnitBox::SelectValidUnitsToPromote(*selectedUnit_, squad_).empty()) {
        home::SetText(unitUpgrade->PromoteBox()->descriptionText,
                      home::Text(P_PromoteUnitBox::NoCandidateKey(*selectedUnit_)));
      }
      break;
    default:
      // A rank-up uses no units, so the grid takes no picks while its box is open.
      squadDisplayer->SetSelectionMode(ESelectionTypeMode::NONE, 0);
      break;
  }
  squadDisplayer->SetGleamEnabled(true);
  ShowSquad();
  UIManager::OnScreenChanged(type == EUnitUpgradeType::IMPROVE   ? "ImproveBox"
                             : type == EUnitUpgradeType::PROMOTE ? "PromoteBox"
                                                                 : "RankUpBox",
                             true);
}

void P_Squad::OnUpgradeBoxClose() {
  // Cleared even without a grid, because OnSquadChanged holds back its updates to the detail for
  // as long as a mode is set.
  upgradeMode_ = EUnitUpgradeType::NONE;
  if (!squadDisplayer) return;
  squadDisplayer->SetGleamEnabled(false);
  squadDisplayer->ClearSecundarySelection();
  squadDisplayer->SetSelectionMode(ESelectionTypeMode::SINGLE_SELECTION, 1);
  // Replaces the preview with the unit's own values; after an upgrade selectedUnit_ may already be
  // the object from the new squad.
  if (unitDetail && selectedUnit_) unitDetail->Show(selectedUnit_);
  if (unitUpgrade && selectedUnit_) unitUpgrade->SetCurrentUnit(selectedUnit_);
  ShowSquad();
}

// Called by the sell panel once it has prepared itself, so picks made from now on reach
// UpdateSellList.
void P_Squad::EnterSellMode() {
  sellMode_ = true;
  if (!squadDisplayer) return;
  squadDisplayer->ClearMainSelection();
  // The limit on the number of units is set here; the sell panel accepts whatever list it is sent.
  squadDisplayer->SetSelectionMode(ESelectionTypeMode::MULTI_MAIN_SELECTION,
                                   P_SellUnits::kMaxUnitsToSell);
  ShowSquad();
  UIManager::OnScreenChanged("SellMode", true);
}

// Runs after a sale as well as after a cancel, and lifts the refusal of line-up units by showing
// the squad with sellMode_ off.
void P_Squad::ExitSellMode() {
  sellMode_ = false;
  if (!squadDisplayer) return;
  squadDisplayer->ClearMultiMainSelection();
  squadDisplayer->SetSelectionMode(ESelectionTypeMode::SINGLE_SELECTION, 1);
  ShowSquad();
  UIManager::OnScreenChanged("SellMode", false);
}

void P_Squad::OnBeginShow(int pSectionIndex) {
  AScreen::OnBeginShow(pSectionIndex);
  // Builds the grid on the first show after a Setup, before UpdateLayout needs it; on later shows
  // it returns at once.
  SetUpDisplayer();
  if (squadDisplayer) squadDisplayer->UpdateLayout();
  if (auto tracking = Containers::TryResolve<ISendScreenTrackingEventCommand>()) {
    tracking->Execute("Equipo", "");
  }
}

// Drops the selection and then sell mode, so the next visit starts from the plain list. If sell
// mode was on, the cancel sound plays as for a press.
void P_Squad::OnBeginHide() {
  ResetSelection();
  if (sellUnits) sellUnits->CancellSellMode();
}

void P_Squad::OnSceneExit() {
  // Unsubscribed first, so that no squad change reaches a screen that is being emptied.
  if (subscribed_) {
    ObjectPool::Get<UC_PlayerSquadSubscription>()->Unsubscribe(
        UC_PlayerSquadSubscription::Handler::Bind(this, &P_Squad::OnSquadChanged));
    subscribed_ = false;
  }
  selectedUnit_.reset();
  squad_.clear();
  // A screen that was never shown still holds the grid's data and its callbacks; they must not
  // last into the next use.
  displayerSetup_.reset();
  if (squadDisplayer) squadDisplayer->Clear();
  // Last, since this gives the screen back to the pool and its own state has to be cleared by
  // then.
  AScreen::OnSceneExit();
}

}  // namespace zq
