#include "screens/home/p_squad.h"

#include "analytics/tracking/i_send_screen_tracking_event_command.h"
#include "economy/lineup/uc_check_unit_in_line_ups.h"
#include "economy/progression/uc_player_squad_subscription.h"
#include "economy/unit_progression/uc_player_units.h"
#include "frame/locator/containers.h"
#include "frame/pool/object_pool.h"
#include "match/engine/units/unit.h"
#include "screens/home/home_ui.h"
#include "ui/manager/general_utils.h"
#include "ui/manager/ui_manager.h"

namespace zq {

namespace {

// Whether the unit stands in any line-up or league line-up: such units are never offered for a
// sale or as a sacrifice.
bool InAnyLineUp(const std::shared_ptr<Unit>& unit) {
  auto check = ObjectPool::Get<UC_CheckUnitInLineUps>();
  bool inLineUp = false;
  check->CheckAll(unit).OnSuccess([&inLineUp](bool holds) { inLineUp = holds; });
  return inLineUp || check->CheckIsOnLeague(unit);
}

}  // namespace

// --- P_UnitDetail

void P_UnitDetail::Awake() {
  if (cardButton) {
    cardButton->AddListener([this] {
      if (OnUnitPressed) OnUnitPressed();
    });
  }
  home::SetGroupVisible(canvasGroup, false);
}

void P_UnitDetail::Show(const std::shared_ptr<Unit>& unit) {
  currentUnit_ = unit;
  if (portraitContainer) {
    portraitContainer->SetUnitCard(unit, ELayoutViewType::STANDARD, ELayoutViewSize::MEDIUM);
  }
  home::SetGroupVisible(canvasGroup, unit != nullptr);
  UpdateUnitStats();
}

void P_UnitDetail::Hide() {
  currentUnit_.reset();
  if (portraitContainer) portraitContainer->RemoveUnit();
  home::SetGroupVisible(canvasGroup, false);
}

void P_UnitDetail::UpdateUnitStats() {
  if (!currentUnit_) return;
  const Unit& unit = *currentUnit_;
  home::SetText(unitName, unit.name + " " + unit.surname);
  if (unit.level >= unit.levelMax) {
    home::SetText(levelTextField, home::Text("common_max_level_small"));
  } else {
    home::SetText(levelTextField, home::Text("common_level") + " " + std::to_string(unit.level) +
                                      "/" + std::to_string(unit.levelMax));
  }
  home::SetText(attackTextField, std::to_string(unit.GetAreaStat(EStatType::ATTACK)));
  home::SetText(passTextField, std::to_string(unit.GetAreaStat(EStatType::PASS)));
  home::SetText(defenseTextField, std::to_string(unit.GetAreaStat(EStatType::DEFENSE)));
}

// --- P_Squad

void P_Squad::Setup(std::function<void()> pOnSetupCompleteCallback) {
  onSetupComplete_ = std::move(pOnSetupCompleteCallback);
  elementsToSetup_ = 2;
  const uint64_t setup = ++setup_;
  engine::Ref<P_Squad> self(this);
  if (sortButton) {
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
        self->ShowSquad();
        self->TryReportReady();
      })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
  if (!squadDisplayer) {
    --elementsToSetup_;
    TryReportReady();
    return;
  }
  SquadDisplayerSetupData data;
  data.SelectionMode = ESelectionTypeMode::SINGLE_SELECTION;
  data.OnMainUnitSelected = [self](const std::shared_ptr<Unit>& unit) {
    if (self) self->OnMainUnitSelected(unit);
  };
  data.OnMultiMainUnitsSelected = [self](const Units& units) {
    if (self && self->sellUnits) self->sellUnits->UpdateSellList(units);
  };
  data.OnSetupComplete = [self, setup] {
    if (!self || self->setup_ != setup) return;
    --self->elementsToSetup_;
    self->ShowSquad();
    self->TryReportReady();
  };
  squadDisplayer->Setup(std::move(data));
}

void P_Squad::TryReportReady() {
  if (elementsToSetup_ > 0) return;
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
    bool kept = false;
    for (const auto& unit : squad_) {
      if (unit && unit->instanceId == selectedUnit_->instanceId) kept = true;
    }
    if (!kept) ResetSelection();
  }
  ShowSquad();
}

void P_Squad::ShowSquad() {
  if (!squadDisplayer || !squadDisplayer->IsInitialized()) return;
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

void P_Squad::OnMainUnitSelected(const std::shared_ptr<Unit>& unit) {
  if (!unit) {
    ResetSelection();
    return;
  }
  const bool opens = !selectedUnit_;
  selectedUnit_ = unit;
  if (unitDetail) unitDetail->Show(unit);
  if (sellUnits) sellUnits->Hide();
  UIManager::OnScreenChanged(opens ? "UnitDetail" : "UnitDetailChanged", true);
  if (auto tracking = Containers::TryResolve<ISendScreenTrackingEventCommand>()) {
    tracking->Execute("Equipo_Jugador", unit->fullName());
  }
}

void P_Squad::ResetSelection() {
  const bool closes = selectedUnit_ != nullptr;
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

void P_Squad::EnterSellMode() {
  sellMode_ = true;
  if (!squadDisplayer) return;
  squadDisplayer->ClearMainSelection();
  squadDisplayer->SetSelectionMode(ESelectionTypeMode::MULTI_MAIN_SELECTION,
                                   P_SellUnits::kMaxUnitsToSell);
  ShowSquad();
  UIManager::OnScreenChanged("SellMode", true);
}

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
  if (squadDisplayer) squadDisplayer->UpdateLayout();
  if (auto tracking = Containers::TryResolve<ISendScreenTrackingEventCommand>()) {
    tracking->Execute("Equipo", "");
  }
}

void P_Squad::OnBeginHide() {
  ResetSelection();
  if (sellUnits) sellUnits->CancellSellMode();
}

void P_Squad::OnSceneExit() {
  if (subscribed_) {
    ObjectPool::Get<UC_PlayerSquadSubscription>()->Unsubscribe(
        UC_PlayerSquadSubscription::Handler::Bind(this, &P_Squad::OnSquadChanged));
    subscribed_ = false;
  }
  selectedUnit_.reset();
  squad_.clear();
  if (squadDisplayer) squadDisplayer->Clear();
  AScreen::OnSceneExit();
}

}  // namespace zq
