/*
 * Shows a line-up on the field's card slots, keeps it in step with squad and line-up changes, and
 * turns a dropped card into a swap and a tap into a substitution request. Setup starts four parts
 * (synergy views, substitution popup, squad, line-ups); they finish in no fixed order, each raises
 * its flag, and TryComplete reports once when all four are up. Setup and Clear both advance
 * setup_, so replies that carry an older number are dropped. Line-up changes go through LayOut,
 * which refills the slots, adds the drop handlers again and ends in Refresh for the synergies.
 */
#include "screens/home/p_line_up_field.h"

#include <algorithm>

#include "analytics/tracking/i_send_screen_tracking_event_command.h"
#include "backend/assets/asset_bundle_path.h"
#include "economy/lineup/uc_get_line_up.h"
#include "economy/lineup/uc_line_up_subscriptions.h"
#include "economy/lineup/uc_line_up_swap_unit.h"
#include "economy/progression/uc_player_squad_subscription.h"
#include "economy/substitution/uc_generate_invalid_substitution_units.h"
#include "economy/substitution/uc_get_line_up_swap_unit.h"
#include "economy/substitution/uc_get_substitution_prefab_name.h"
#include "economy/unit_progression/uc_player_units.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "match/engine/league/league_entity.h"
#include "platform/engine/game_object.h"
#include "screens/home/home_ui.h"
#include "screens/home/line_up_rules.h"
#include "screens/home/p_substitution_popup.h"
#include "ui/manager/general_utils.h"
#include "ui/manager/ui_manager.h"
#include "ui/presenters/generic_popup_params.h"
#include "ui/presenters/toolkit_params.h"

namespace zq {

namespace {

constexpr int kSlots = GlobalValues::Formation::FORMATION_SIZE;

std::string LeagueIdOf(const std::shared_ptr<LeagueEntity>& league) {
  return league ? league->LeagueId() : std::string();
}

}  // namespace

void P_LineUpField::DescribeFields(engine::FieldList<P_LineUpField>& f) {
  f.Add("_lineUpScreenLibrary", &P_LineUpField::_lineUpScreenLibrary)
      .Add("_allSlots", &P_LineUpField::_allSlots)
      .Add("_fieldAreas", &P_LineUpField::_fieldAreas)
      .Add("_synergyFeedback", &P_LineUpField::_synergyFeedback);
}

// Only this overload sets the opponent; the other leaves an earlier opponent in place until Clear.
void P_LineUpField::Setup(ELayoutViewType initialLayoutViewType,
                          std::function<void()> onSetupComplete,
                          std::shared_ptr<LineUp> opponentLineUp,
                          std::shared_ptr<LeagueEntity> leagueEntity, bool blockSubstitutions) {
  _opponentLineUp = std::move(opponentLineUp);
  Setup(initialLayoutViewType, std::move(onSetupComplete), std::move(leagueEntity),
        blockSubstitutions);
}

void P_LineUpField::Setup(ELayoutViewType initialLayoutViewType,
                          std::function<void()> onSetupComplete,
                          std::shared_ptr<LeagueEntity> leagueEntity, bool blockSubstitutions) {
  // Advanced before anything is started, so that replies still on their way from an earlier Setup
  // no longer match.
  ++setup_;
  completed_ = false;
  _leagueEntity = std::move(leagueEntity);
  _currentLayoutViewType = initialLayoutViewType;
  _onSetupCompleteCallback = std::move(onSetupComplete);
  // From here on the flag decides two things: it goes into the check of whether a unit fits its
  // slot, and it makes a tap show a warning instead of opening the substitution.
  _userEnrolled = blockSubstitutions;
  // Lowered before the parts start, because some finish inside their own call: a league line-up is
  // read at once, and a popup that is not needed counts as ready immediately.
  _isLineUpSetup = _isSquadSetup = _isSubstitutionSetup = _isSynergyFeedbackSetup = false;
  if (_synergyFeedback) {
    engine::Ref<P_LineUpField> self(this);
    const uint64_t setup = setup_;
    _synergyFeedback->Setup([self, setup] {
      if (self) self->OnSynergyFeedbackReady(setup);
    });
  } else {
    _isSynergyFeedbackSetup = true;
  }
  PrepareSubstitutionPopup();
  ReadSquad();
  ReadLineUps();
  Subscribe();
  // Needed for the parts that raise their flag without calling TryComplete themselves, namely
  // missing synergy views and a popup that is not prepared. Without it, Setup could stay
  // unreported if those were the last to be ready.
  TryComplete();
}

void P_LineUpField::OnSynergyFeedbackReady(uint64_t setup) {
  if (setup != setup_) return;
  // Raised before the redraw, since Refresh passes no synergies on while it is down.
  _isSynergyFeedbackSetup = true;
  // The views may come after the line-up was laid out: draw it once they are there.
  ChangeUnitLayoutViewOption(_currentLayoutViewType);
  TryComplete();
}

// Opens the substitution popup once during Setup and closes it as soon as its grid is ready, so
// that this work is done before the first tap. A popup that fails to show also counts as prepared;
// otherwise the field would wait for it for good.
void P_LineUpField::PrepareSubstitutionPopup() {
  UIManager* ui = opener_ ? nullptr : UniqueInstanceLocator::PeekSceneComponent<UIManager>();
  if (ui == nullptr) {
    // Taps go to the opener set for them, or find no popup to open.
    _isSubstitutionSetup = true;
    return;
  }
  auto params = ObjectPool::Get<SubstitutionPopupParams>();
  const AssetBundlePath path =
      ObjectPool::Get<UC_GetSubstitutionPrefabName>()->GetSubstitutionPrefabName();
  // A name that cannot be turned into text leaves the value already in the parameters.
  if (auto bundle = zq::AssetBundleName::ToText(path.AssetBundleName())) {
    params->SetAssetBundleName(*bundle);
  }
  if (auto asset = AssetPrebafName::ToText(path.AssetPrefabName())) params->SetAssetName(*asset);
  params->LeagueEntity = _leagueEntity;
  engine::Ref<P_LineUpField> self(this);
  const uint64_t setup = setup_;
  // Without units the popup stays invisible; it closes again once its grid is ready.
  params->OnOpen = [self, setup](P_SubstitutionPopup* popup) {
    if (!self || popup == nullptr) return;
    // Stored as a plain component and cast back in SetupSubstitutionPopupOnLineupShow, so nothing
    // but a P_SubstitutionPopup may be put here.
    self->_substitutionPopup = static_cast<engine::Component*>(popup);
    popup->Setup([self, setup](P_SubstitutionPopup* ready) {
      // Closed even if the field is gone by now, so that the popup does not stay open without an
      // owner.
      if (ready != nullptr) ready->Close();
      if (self) self->OnSubstitutionPrepared(setup);
    });
  };
  ui->Show(params)
      .OnSuccess([self](IAUiPresenter* const& presenter) {
        if (!presenter) return;
        presenter->AddOnCloseHandler([self](IAUiPresenter*) {
          if (self) self->OnSubstitutionClosed();
        });
      })
      .OnFail([self, setup](const ZqError& error) {
        if (self) self->OnSubstitutionPrepared(setup);
        GeneralUtils::DefaultFatalErrorHandler(error);
      });
}

void P_LineUpField::OnSubstitutionPrepared(uint64_t setup) {
  if (setup != setup_) return;
  _isSubstitutionSetup = true;
  TryComplete();
}

// Called after each part that finishes; the calls before the last part, and those after the
// report, return here without effect.
void P_LineUpField::TryComplete() {
  if (completed_ || !_isLineUpSetup || !_isSquadSetup || !_isSubstitutionSetup ||
      !_isSynergyFeedbackSetup) {
    return;
  }
  // Set before the callback runs, so that a callback which calls Setup again keeps the fresh false
  // value that Setup gives it.
  completed_ = true;
  if (_onSetupCompleteCallback) _onSetupCompleteCallback();
}

// The squad is used only when a slot is tapped, so nothing is drawn here. If the read fails the
// flag stays down, and this setup does not report completion.
void P_LineUpField::ReadSquad() {
  engine::Ref<P_LineUpField> self(this);
  const uint64_t setup = setup_;
  ObjectPool::Get<UC_GetPlayerUnits>()
      ->GetSquad()
      .OnSuccess([self, setup](const Units& squad) {
        if (!self || self->setup_ != setup) return;
        self->_playerSquad = squad;
        self->_isSquadSetup = true;
        self->TryComplete();
      })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
}

void P_LineUpField::ReadLineUps() {
  if (_leagueEntity) {
    auto get = ObjectPool::Get<UC_GetLineUp>();
    std::shared_ptr<LineUp> active = get->GetActiveLineUp();
    // Kept beside the league line-up because the league's substitution rules in OnSlotClicked look
    // at both.
    _nonLeagueActiveLineUp = active ? active->Clone(kNonLeagueLineUpId) : nullptr;
    _registeredLineUp = ObjectPool::Get<UC_GetLineUp>()->GetLeagueLineUp(_leagueEntity->LeagueId());
    _allLineUps.clear();
    // The clone keeps the registered id, by which OnLineUpUpdated finds the entry to replace. With
    // no registered line-up the list stays empty, index 0 finds nothing and the slots are laid out
    // empty.
    if (_registeredLineUp) _allLineUps.push_back(_registeredLineUp->Clone(_registeredLineUp->id()));
    _activeLineUpIndex = 0;
    _isLineUpSetup = true;
    LayOut();
    TryComplete();
    return;
  }
  engine::Ref<P_LineUpField> self(this);
  const uint64_t setup = setup_;
  ObjectPool::Get<UC_GetLineUp>()
      ->GetAllLineUpsAndActiveIndex()
      .OnSuccess([self, setup](const std::vector<std::shared_ptr<LineUp>>& list, const int& index) {
        if (!self || self->setup_ != setup) return;
        self->_allLineUps = list;
        self->_activeLineUpIndex = index;
        // Has to be up before LayOut, which returns at once without it.
        self->_isLineUpSetup = true;
        self->LayOut();
        self->TryComplete();
      })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
}

void P_LineUpField::Subscribe() {
  // Setup may run repeatedly without a Clear in between; the guard keeps the handlers registered
  // once.
  if (subscribed_) return;
  subscribed_ = true;
  ObjectPool::Get<UC_PlayerSquadSubscription>()->Subscribe(
      UC_PlayerSquadSubscription::Handler::Bind(this, &P_LineUpField::OnSquadUpdated));
  ObjectPool::Get<UC_LineUpSubscription>()->Subscribe(
      UC_LineUpSubscription::Handler::Bind(this, &P_LineUpField::OnLineUpUpdated));
  ObjectPool::Get<UC_LineUpListSubscription>()->Subscribe(
      UC_LineUpListSubscription::Handler::Bind(this, &P_LineUpField::OnLineUpListUpdated));
  ObjectPool::Get<UC_ActiveLineUpSubscription>()->Subscribe(
      UC_ActiveLineUpSubscription::Handler::Bind(this, &P_LineUpField::OnActiveLineUpChanged));
}

// Each handler is bound anew to the same object and method as in Subscribe, and that is what
// identifies it. The two lists have to be changed together.
void P_LineUpField::Unsubscribe() {
  if (!subscribed_) return;
  subscribed_ = false;
  ObjectPool::Get<UC_PlayerSquadSubscription>()->Unsubscribe(
      UC_PlayerSquadSubscription::Handler::Bind(this, &P_LineUpField::OnSquadUpdated));
  ObjectPool::Get<UC_LineUpSubscription>()->Unsubscribe(
      UC_LineUpSubscription::Handler::Bind(this, &P_LineUpField::OnLineUpUpdated));
  ObjectPool::Get<UC_LineUpListSubscription>()->Unsubscribe(
      UC_LineUpListSubscription::Handler::Bind(this, &P_LineUpField::OnLineUpListUpdated));
  ObjectPool::Get<UC_ActiveLineUpSubscription>()->Unsubscribe(
      UC_ActiveLineUpSubscription::Handler::Bind(this, &P_LineUpField::OnActiveLineUpChanged));
}

void P_LineUpField::OnSquadUpdated(const Units& squad) {
  // No new layout is needed: the next tap reads the squad from here.
  _playerSquad = squad;
}

// Entries are matched by id, so this also serves a league field, whose single entry carries its
// line-up's id. The slots are laid out again even if no entry matched.
void P_LineUpField::OnLineUpUpdated(int id, const std::shared_ptr<LineUp>& lineUp) {
  for (auto& entry : _allLineUps) {
    if (entry && entry->id() == id) entry = lineUp;
  }
  LayOut();
}

void P_LineUpField::OnLineUpListUpdated(const std::vector<std::shared_ptr<LineUp>>& list,
                                        int active) {
  // A league field shows its league line-up only.
  if (_leagueEntity) return;
  _allLineUps = list;
  _activeLineUpIndex = active;
  LayOut();
}

void P_LineUpField::OnActiveLineUpChanged(int index) {
  if (_leagueEntity) return;
  _activeLineUpIndex = index;
  LayOut();
}

// The index and the list can change separately, so the index may point outside the list for a
// while. With three line-ups, -1 and 3 both give null, and callers have to check for it.
std::shared_ptr<LineUp> P_LineUpField::ActiveLineUp() const {
  if (_activeLineUpIndex < 0 || static_cast<size_t>(_activeLineUpIndex) >= _allLineUps.size()) {
    return nullptr;
  }
  return _allLineUps[static_cast<size_t>(_activeLineUpIndex)];
}

void P_LineUpField::LayOut() {
  // Subscriptions can report before the line-ups have been read; such an event only updates the
  // stored data.
  if (!_isLineUpSetup) return;
  std::shared_ptr<LineUp> shown = ActiveLineUp();
  // Starts from kSlots empty entries, so a shorter unit list leaves the remaining slots empty and
  // units beyond kSlots are ignored.
  _currentLineUpUnits.assign(kSlots, nullptr);
  if (shown) {
    const Units& units = shown->GetUnits();
    for (size_t i = 0; i < units.size() && i < _currentLineUpUnits.size(); ++i) {
      _currentLineUpUnits[i] = units[i];
    }
  } else {
    LoggerUtil::LogWarning(LoggerTags::Items, "The line-up field has no line-up at index " +
                                                  std::to_string(_activeLineUpIndex));
  }
  const std::shared_ptr<Formation> formation = shown ? shown->formation() : nullptr;
  for (size_t i = 0; i < _allSlots.size() && i < static_cast<size_t>(kSlots); ++i) {
    P_LineUpCardContainer* slot = _allSlots[i].Get();
    if (slot == nullptr) continue;
    const std::shared_ptr<Unit>& unit = _currentLineUpUnits[i];
    // Relies on validPositions() having an entry for each slot laid out here. The list of offsets
    // may be shorter; a slot beyond its end gets the default offset.
    const bool onFormation = formation && formation->validPositions()[i];
    const bool fit = lineup::SlotFits(_userEnrolled, IsOnMatch(), unit.get(), _leagueEntity.get());
    engine::Vector2 offset;
    if (formation && i < formation->slotsOffset.size()) {
      offset = {formation->slotsOffset[i].x, formation->slotsOffset[i].y};
    }
    slot->SetOffset(offset);
    engine::Ref<P_LineUpField> self(this);
    slot->SetUnitToSlot(
        static_cast<int>(i),
        [self](int tapped) {
          if (self) self->OnSlotClicked(tapped);
        },
        unit, onFormation, _currentLayoutViewType, fit);
    // SetUnitToSlot has just cleared this event, so adding the handler on each layout leaves
    // exactly one. Without this line a dropped card would go unnoticed.
    slot->DragAndDropCompleted().Add(this, &P_LineUpField::OnDropCompleted);
  }
  // Comes after the loop because filling a slot puts back its plain background, which would wipe
  // out synergy looks drawn earlier.
  Refresh();
}

void P_LineUpField::Refresh() {
  std::shared_ptr<LineUp> shown = ActiveLineUp();
  if (!shown || !_isLineUpSetup) return;
  if (_fieldAreas) _fieldAreas->SetVisible(false);
  if (!_synergyFeedback || !_isSynergyFeedbackSetup) return;
  // Without a league everything fits, so a false value here also means that _leagueEntity is set,
  // which the next condition relies on.
  const bool fits = !_leagueEntity || _leagueEntity->LineUpUnitsFitsRequirements(shown->GetUnits());
  // A league line-up that does not fit, before the league has a state, shows every synergy as
  // not met.
  if (!fits && _leagueEntity->LeagueState().id.empty()) {
    // Works on a copy of the list, so the line-up's own data keeps its active flags.
    std::vector<SynergyFeedbackData> inactive = shown->GetSynergyFeedbackData();
    for (SynergyFeedbackData& entry : inactive) entry.condition.isActive = false;
    _synergyFeedback->Refresh(inactive);
    return;
  }
  _synergyFeedback->Refresh(shown->GetSynergyFeedbackData());
}

// Changing the view refills each slot through SetUnitToSlot. That drops the completion handler and
// the synergy look, which is why both are put back here.
void P_LineUpField::ChangeUnitLayoutViewOption(ELayoutViewType viewType) {
  _currentLayoutViewType = viewType;
  for (auto& slot : _allSlots) {
    if (!slot) continue;
    slot->ChangeViewTypeLayout(viewType);
    slot->DragAndDropCompleted().Add(this, &P_LineUpField::OnDropCompleted);
  }
  Refresh();
}

void P_LineUpField::SetupSubstitutionPopupOnLineupShow() {
  if (_substitutionPopup) {
    static_cast<P_SubstitutionPopup*>(_substitutionPopup.Get())->SetupSquadDisplayer();
  }
}

// All slots are turned off first and the listed ones on again, so an empty list blocks them all
// and indices outside the slots are skipped. With {2, 5}, only slots 2 and 5 can be dragged. This
// lasts until a slot is next filled, since attaching a new card's gesture turns dragging on again.
void P_LineUpField::SlotsAllowedToSwapSubstitution(const std::vector<int>& allowedSlots) {
  for (auto& slot : _allSlots) {
    if (slot) slot->SetDragAndDropEnabled(false);
  }
  for (int index : allowedSlots) {
    if (index >= 0 && static_cast<size_t>(index) < _allSlots.size() && _allSlots[index]) {
      _allSlots[static_cast<size_t>(index)]->SetDragAndDropEnabled(true);
    }
  }
}

// Slots without a card get the flag too; OnDropCompleted checks for a card separately.
void P_LineUpField::AllowAllSlotsToSwapSubstitution() {
  for (auto& slot : _allSlots) {
    if (slot) slot->SetDragAndDropEnabled(true);
  }
}

// Compares the dropped card's world rectangle with those of the slots' cards to find the slot it
// landed on. This has to happen while the card still lies where it was let go, so it is sent home
// only at the end. The slots are not laid out here: a changed line-up reaches them through
// OnLineUpUpdated.
void P_LineUpField::OnDropCompleted(P_LineUpCardContainer& dragged) {
  engine::RectTransform* draggedCard = dragged.CardRectTransform();
  int target = -1;
  if (draggedCard != nullptr) {
    std::vector<lineup::DropCandidate> candidates;
    candidates.reserve(_allSlots.size());
    for (auto& slot : _allSlots) {
      if (!slot) continue;
      engine::RectTransform* card = slot->CardRectTransform();
      // The dragged slot is in this list too; its id is passed along so that the search can tell
      // it apart. A slot without a card is marked as such and gets an empty rectangle.
      candidates.push_back({slot->SlotId(), slot->GetUnit() != nullptr && card != nullptr,
                            slot->DragAndDropEnabled(),
                            card != nullptr ? card->WorldRect() : engine::Rect{}});
    }
    // Without the library the share is the same 0.75 that the library itself starts with.
    const float share =
        _lineUpScreenLibrary
            ? _lineUpScreenLibrary->PercentageOfCardThatShoulbeInsideOtherCardToSwapThese()
            : 0.75f;
    target = lineup::FindDropTarget(dragged.SlotId(), draggedCard->WorldRect(), candidates, share);
  }
  std::shared_ptr<LineUp> shown = ActiveLineUp();
  LoggerUtil::Log(LoggerTags::Items, "Card of slot " + std::to_string(dragged.SlotId()) +
                                         " dropped on slot " + std::to_string(target));
  if (target >= 0 && shown) {
    std::shared_ptr<Unit> first = shown->GetUnitAtPosition(dragged.SlotId());
    std::shared_ptr<Unit> second = shown->GetUnitAtPosition(target);
    // Both positions must hold a unit: a swap exchanges two cards and does not move one into an
    // empty slot.
    if (first && second) {
      std::shared_ptr<IUC_LineUpSwapUnit> swap =
          ObjectPool::Get<UC_GetLineUpSwapUnit>()->GetLineUpSwapUnit();
      swap->DoSwap(shown, first, second, LeagueIdOf(_leagueEntity))
          .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
    }
  }
  // Done with or without a swap, because the card's place within its slot is always the origin;
  // only its depth is kept.
  if (draggedCard != nullptr) draggedCard->SetLocalPosition({0, 0, draggedCard->LocalPosition().z});
  home::Play(Sound::PlaceIntoSlot);
}

void P_LineUpField::SetSlotButtonsEnabled(bool enabled) {
  for (auto& slot : _allSlots) {
    // Slots outside the formation are hidden with their buttons off and must not become touchable
    // through this call.
    if (slot && slot->IsOnFormation()) slot->SetButtonEnabled(enabled);
  }
}

void P_LineUpField::OnSubstitutionClosed() {
  SetSlotButtonsEnabled(true);
}

// Gathers what a substitution needs (the outgoing unit, the units that may not come in, the squad
// to choose from) and hands it to opener_ if one is set, else to the popup.
void P_LineUpField::OnSlotClicked(int slot) {
  // Returns before the slot buttons are turned off, so there is nothing to give back when the
  // warning closes.
  if (_userEnrolled) {
    auto params = ObjectPool::Get<Generic1ButtonPopupParams>();
    params->Title = home::Text("league_popup_unit_substitution_warning_title");
    params->Message = home::Text("league_popup_unit_substitution_warning_description");
    params->ButtonText = home::Text("league_popup_unit_substitution_warning_button_accept");
    params->ButtonCallback = [] {};
    params->ButtonCloseCallback = [] {};
    if (UIManager* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>()) ui->Show(params);
    return;
  }
  std::shared_ptr<LineUp> shown = ActiveLineUp();
  if (!shown) return;
  // Keeps a second tap from opening another substitution over the first. An exit added below this
  // line has to consider who turns the buttons on again.
  SetSlotButtonsEnabled(false);
  // Null for a tap on an empty slot; no original unit is then set, and the whole squad is offered.
  std::shared_ptr<Unit> outgoing = shown->GetUnitAtPosition(slot);
  Units invalid;
  if (auto generate = Containers::TryResolve<IUC_GenerateInvalidSubstitutionUnits>()) {
    generate->GenerateInvalidSubstitutionUnits(invalid, *shown, _playerSquad, outgoing);
  } else {
    UC_GenerateInvalidSubstitutionUnits().GenerateInvalidSubstitutionUnits(invalid, *shown,
                                                                           _playerSquad, outgoing);
  }
  if (_leagueEntity) {
    const lineup::LeagueSubstitution rules{
        _leagueEntity.get(),          shown.get(), outgoing.get(), _registeredLineUp.get(),
        _nonLeagueActiveLineUp.get(), IsOnMatch()};
    // The order matters: allowed units are taken out last, so they are also freed from entries
    // made by the general rules above.
    lineup::AddLeagueInvalidUnits(invalid, _playerSquad, rules);
    lineup::RemoveLeagueAllowedUnits(invalid, rules);
  }
  _modifiedSquadForSubstitution.clear();
  std::shared_ptr<Unit> original;
  for (const auto& unit : _playerSquad) {
    if (!unit) continue;
    // Matched by instance id, as the line-up and the squad may hold different objects for one
    // unit. With a squad of A, B and C and B going out, the original is the squad's B and the
    // choice is A and C.
    if (outgoing && unit->instanceId == outgoing->instanceId) {
      original = unit;
      continue;
    }
    _modifiedSquadForSubstitution.push_back(unit);
  }
  home::Play(Sound::SelectUnit);
  if (auto tracking = Containers::TryResolve<ISendScreenTrackingEventCommand>()) {
    tracking->Execute("Alineacion_Sustitucion", "");
  }
  LineUpSubstitutionRequest request;
  request.PlayerLineup = shown;
  request.EnemyLineup = _opponentLineUp;
  request.SelectedSlot = slot;
  request.OriginalUnit = original;
  request.InvalidUnits = std::move(invalid);
  request.AllUnits = _modifiedSquadForSubstitution;
  request.Squad = _playerSquad;
  request.LeagueEntity = _leagueEntity;
  if (opener_) {
    // The opener takes over the whole request, and the slot buttons are still off when this
    // returns.
    opener_(std::move(request));
    return;
  }
  UIManager* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>();
  if (ui == nullptr) {
    LoggerUtil::LogWarning(LoggerTags::Items,
                           "No substitution popup to open for slot " + std::to_string(slot));
    // Nothing was opened that could close later, so the buttons are given back here.
    OnSubstitutionClosed();
    return;
  }
  auto params = ObjectPool::Get<SubstitutionPopupParams>();
  const AssetBundlePath path =
      ObjectPool::Get<UC_GetSubstitutionPrefabName>()->GetSubstitutionPrefabName();
  if (auto bundle = zq::AssetBundleName::ToText(path.AssetBundleName())) {
    params->SetAssetBundleName(*bundle);
  }
  if (auto asset = AssetPrebafName::ToText(path.AssetPrefabName())) params->SetAssetName(*asset);
  params->PlayerLineup = request.PlayerLineup;
  params->EnemyLineup = request.EnemyLineup;
  params->SelectedSlot = request.SelectedSlot;
  params->OriginalUnit = request.OriginalUnit;
  // The lists are moved out of the request, which is not read for them again.
  params->InvalidUnits = std::move(request.InvalidUnits);
  params->AllUnits = std::move(request.AllUnits);
  params->Squad = std::move(request.Squad);
  params->LeagueEntity = request.LeagueEntity;
  engine::Ref<P_LineUpField> self(this);
  ui->Show(params)
      .OnSuccess([self](IAUiPresenter* const& presenter) {
        if (!presenter) return;
        // Closing the popup by any path gives the slot buttons back.
        presenter->AddOnCloseHandler([self](IAUiPresenter*) {
          if (self) self->OnSubstitutionClosed();
        });
      })
      .OnFail([self](const ZqError& error) {
        // A popup that failed to show will not report a close, so this path gives the buttons back
        // itself.
        if (self) self->OnSubstitutionClosed();
        GeneralUtils::DefaultFatalErrorHandler(error);
      });
}

// Puts the field back to the state before Setup as far as events go: slots are emptied,
// subscriptions end and late replies are ignored. The line-up list and the league stay stored, but
// LayOut does not use them until a new Setup has read the line-ups.
void P_LineUpField::Clear() {
  for (auto& slot : _allSlots) {
    if (slot) slot->ResetSlot();
  }
  if (_synergyFeedback) _synergyFeedback->Clear();
  _substitutionPopup.Reset();
  _modifiedSquadForSubstitution.clear();
  _playerSquad.clear();
  _opponentLineUp.reset();
  _isLineUpSetup = _isSquadSetup = _isSubstitutionSetup = _isSynergyFeedbackSetup = false;
  // Makes replies from the setup that was running stale, so that they cannot fill a cleared field.
  ++setup_;
  Unsubscribe();
}

}  // namespace zq
