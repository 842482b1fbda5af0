/*
 * Lets the player replace the unit in one line-up slot: a grid of cards offers the candidates, a
 * tap previews one, and OK sends the change. Show lays out the grid from the parameters and clones
 * the player's line-up; each accepted tap edits only that clone, and the power numbers, field
 * comparison and unit comparer are redrawn from it. The real line-up is passed on for change only
 * in DoSubstitution, which closes the popup once the call succeeds. The pick, the clone and the OK
 * flag live for one showing and are dropped in OnRecycled, since the popup and its cards are
 * pooled and serve again.
 */
#include "screens/home/p_substitution_popup.h"

#include "backend/assets/uc_load_asset.h"
#include "backend/game_state/ds_cache_server_data.h"
#include "economy/lineup/uc_check_unit_in_line_ups.h"
#include "economy/lineup/uc_update_line_up.h"
#include "economy/substitution/uc_line_up_pre_substitution.h"
#include "economy/substitution/uc_line_up_substitution.h"
#include "frame/locator/containers.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "match/engine/league/league_entity.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/game_object.h"
#include "platform/routines/routine.h"
#include "platform/routines/scheduler.h"
#include "screens/home/home_ui.h"
#include "screens/home/p_line_up_field.h"
#include "screens/home/p_unit_comparer.h"
#include "ui/manager/general_utils.h"

namespace zq {

namespace {

constexpr float kCellWidth = 120;
constexpr float kCellHeight = 164;

}  // namespace

// Also registers the comparer's components, so one call covers everything the popup's template
// needs.
void RegisterSubstitutionPopupComponents() {
  auto& registry = engine::ComponentRegistry::Global();
  registry.Register<P_SubstitutionCardContainer>("P_SubstitutionCardContainer");
  registry.Register<P_SubstitutionPopup>("P_SubstitutionPopup");
  RegisterUnitComparerComponents();
}

// --- P_SubstitutionCardContainer

void P_SubstitutionCardContainer::DescribeFields(
    engine::FieldList<P_SubstitutionCardContainer>& f) {
  using Base = P_UnitCardContainer;
  // `container` belongs to the base class, so its member pointer is cast to this class to match
  // the field list's type.
  f.Add("container", static_cast<engine::Ref<engine::RectTransform> P_SubstitutionCardContainer::*>(
                         &Base::container))
      .Add("button", &P_SubstitutionCardContainer::button)
      .Add("dim", &P_SubstitutionCardContainer::dim)
      .Add("picked", &P_SubstitutionCardContainer::picked)
      .Add("lineupBall", &P_SubstitutionCardContainer::lineupBall);
}

// Runs from Show as well as from the engine, so `bound_` keeps a second listener off the button;
// two would report each tap twice. The ball is hidden before that check, hence on every run.
// Without a button `bound_` stays false and a later run tries again.
void P_SubstitutionCardContainer::Awake() {
  home::ShowObject(lineupBall, false);
  if (bound_ || !button) return;
  bound_ = true;
  button->AddListener(base::Callback<void()>::Bind(this, &P_SubstitutionCardContainer::OnClicked));
}

// Rebinds a pooled card, so every mark of its previous use is set anew. Awake must come first: it
// hides the line-up ball, which would undo the value set below. The pick mark is always cleared
// here, so whoever rebuilds the grid while a pick stands has to mark it again.
void P_SubstitutionCardContainer::Show(const std::shared_ptr<Unit>& unit, bool valid,
                                       bool inActiveLineUp,
                                       std::function<void(const std::shared_ptr<Unit>&)> onTap) {
  Awake();
  shown_ = unit;
  valid_ = valid;
  onTap_ = std::move(onTap);
  home::ShowObject(dim, !valid);
  home::ShowObject(lineupBall, inActiveLineUp);
  SetPicked(false);
  if (button) button->SetIsInteractable(valid);
  SetUnitCard(unit, ELayoutViewType::STANDARD, ELayoutViewSize::SMALL);
}

void P_SubstitutionCardContainer::SetPicked(bool isPicked) {
  home::ShowObject(picked, isPicked);
}

// Checks `valid_` itself rather than relying on the button being disabled, so a barred unit is
// never reported even if the click arrives another way.
void P_SubstitutionCardContainer::OnClicked() {
  if (valid_ && onTap_) onTap_(shown_);
}

// A card waiting in the pool must not keep a unit alive or call back into a popup that has moved
// on; with no callback, OnClicked does nothing until the next Show.
void P_SubstitutionCardContainer::OnRecycled() {
  P_UnitCardContainer::OnRecycled();
  shown_.reset();
  onTap_ = nullptr;
}

// --- P_SubstitutionPopup

void P_SubstitutionPopup::DescribeFields(engine::FieldList<P_SubstitutionPopup>& f) {
  f.Add("_canvasGroup", &P_SubstitutionPopup::_canvasGroup)
      .Add("_okButton", &P_SubstitutionPopup::_okButton)
      .Add("_okButtonText", &P_SubstitutionPopup::_okButtonText)
      .Add("_cancelButton", &P_SubstitutionPopup::_cancelButton)
      .Add("_closeButton", &P_SubstitutionPopup::_closeButton)
      .Add("_grid", &P_SubstitutionPopup::_grid)
      .Add("_lineUpPowerNumbers", &P_SubstitutionPopup::_lineUpPowerNumbers)
      .Add("_orderButton", &P_SubstitutionPopup::_orderButton)
      .Add("_orderUnitsButtonText", &P_SubstitutionPopup::_orderUnitsButtonText)
      .Add("_fieldStatComparision", &P_SubstitutionPopup::_fieldStatComparision)
      .Add("_unitComparer", &P_SubstitutionPopup::_unitComparer);
}

// Listeners are added once per object, not once per showing, because the popup is reused. Alpha 0
// keeps it invisible until Show has data to present.
void P_SubstitutionPopup::Awake() {
  AUiPresenter::Awake();
  if (bound_) return;
  bound_ = true;
  if (_canvasGroup) _canvasGroup->SetAlpha(0);
  if (_okButton) {
    _okButton->AddListener(
        base::Callback<void()>::Bind(this, &P_SubstitutionPopup::DoSubstitution));
  }
  if (_cancelButton) {
    _cancelButton->AddListener(base::Callback<void()>::Bind(this, &P_SubstitutionPopup::Cancel));
  }
  if (_closeButton) {
    _closeButton->AddListener(base::Callback<void()>::Bind(this, &P_SubstitutionPopup::Close));
  }
}

// The callback is stored before SetupSquadDisplayer, which reads it. The order button has its own
// flag because it is bound here, and only when its label exists too, so repeated setups do not
// make one tap flip the order twice.
void P_SubstitutionPopup::Setup(std::function<void(P_SubstitutionPopup*)> onSetupComplete) {
  _onSetupComplete = std::move(onSetupComplete);
  if (_orderButton && _orderUnitsButtonText && !orderBound_) {
    orderBound_ = true;
    _orderButton->AddListener(
        base::Callback<void()>::Bind(this, &P_SubstitutionPopup::ChangeUnitsOrder));
  }
  ShowOrderText();
  SetupSquadDisplayer();
  if (ISubstitutionUnitComparer* comparer = Comparer()) comparer->Setup();
  if (_lineUpPowerNumbers) _lineUpPowerNumbers->Setup(PowerNumbersConfig(true, true, true, true));
}

namespace {

// Parameters are taken by value because the coroutine outlives its caller. The popup may be
// recycled and even reused during the awaited frame, when the reference is still good but the
// generation no longer matches; the report is then dropped.
routines::Routine ReportNextFrame(engine::Ref<P_SubstitutionPopup> popup, uint64_t generation,
                                  std::function<void(P_SubstitutionPopup*)> report) {
  co_await routines::NextFrame();
  if (popup && popup->IsServing(generation) && report) report(popup.Get());
}

}  // namespace

// Cards are prepared even when nobody waits for the report. With a scheduler the report comes one
// frame later, without one at once, before this call returns. The local copy of the callback stays
// usable even if OnRecycled clears the member meanwhile.
void P_SubstitutionPopup::SetupSquadDisplayer() {
  EnsureCards();
  if (!_onSetupComplete) return;
  std::function<void(P_SubstitutionPopup*)> report = _onSetupComplete;
  if (routines::Scheduler::Current() == nullptr) {
    report(this);
    return;
  }
  routines::Start(
      ReportNextFrame(engine::Ref<P_SubstitutionPopup>(this), PoolGeneration(), std::move(report)));
}

void P_SubstitutionPopup::ShowOrderText() {
  if (!_orderUnitsButtonText) return;
  switch (order_) {
    case EOrderType::POWER_DESCENDING:
      _orderUnitsButtonText->SetText(home::Text("orderby_power_descending"));
      break;
    case EOrderType::POWER_ASCENDING:
      _orderUnitsButtonText->SetText(home::Text("orderby_power_ascending"));
      break;
  }
}

// Before the popup is shown only the label changes, and the next ShowGrid applies the order.
// Neither Show nor OnRecycled resets `order_`, so the choice carries over to the next showing of
// this object.
void P_SubstitutionPopup::ChangeUnitsOrder() {
  home::Play(Sound::Button);
  order_ = order_ == EOrderType::POWER_DESCENDING ? EOrderType::POWER_ASCENDING
                                                  : EOrderType::POWER_DESCENDING;
  ShowOrderText();
  if (IsShown() && Params() != nullptr) {
    ShowGrid();
    // The pick stays marked wherever its card moved.
    for (P_SubstitutionCardContainer* card : Cards()) {
      // Compared by instance id, not by pointer: `_selectedUnit` is read back from the cloned
      // line-up and need not be the object the card holds.
      card->SetPicked(_selectedUnit && card->ShownUnit() &&
                      card->ShownUnit()->instanceId == _selectedUnit->instanceId);
    }
  }
}

// Returns null when the field is unset or its object has no comparer, so each caller tests the
// result. The cast goes sideways from the component to the interface and therefore needs the
// runtime check.
ISubstitutionUnitComparer* P_SubstitutionPopup::Comparer() const {
  engine::Component* named = _unitComparer.Get();
  if (named == nullptr) return nullptr;
  if (auto* comparer = dynamic_cast<ISubstitutionUnitComparer*>(named)) return comparer;
  // A template names the comparer's object, whose first component is its transform.
  return named->GetGameObject().GetComponent<ISubstitutionUnitComparer>();
}

// No league to satisfy, or no line-up to test, counts as fitting.
bool P_SubstitutionPopup::Fits() const {
  const SubstitutionPopupParams* p = Params();
  if (p == nullptr || !p->LeagueEntity || !p->PlayerLineup) return true;
  return p->LeagueEntity->LineUpUnitsFitsRequirements(p->PlayerLineup->GetUnits());
}

// The base call comes first because Params() is read right after it. The comparer gets the
// outgoing unit before any tap can give it a new one, and OnOpen runs after ShowGrid so that its
// receiver finds the cards in place. Without a player line-up no clone is made here, and with no
// clone OnUnitTapped ignores taps.
void P_SubstitutionPopup::Show(std::shared_ptr<SubstitutionPopupParams> parameters) {
  AUiPresenter::Show(std::move(parameters));
  SubstitutionPopupParams* p = Params();
  _selectedUnit.reset();
  // With no units to offer the popup stays transparent, and the opening sound below is skipped as
  // well.
  if (_canvasGroup) _canvasGroup->SetAlpha(p->AllUnits.empty() ? 0 : 1);
  if (_lineUpPowerNumbers) _lineUpPowerNumbers->Setup(PowerNumbersConfig(true, true, true, true));
  if (ISubstitutionUnitComparer* comparer = Comparer()) {
    // In a match the outgoing unit of the shown line-up counts as fitting its league.
    const bool overrideLeague = ObjectPool::Get<R_GameState>()->IsPlayingMatch() &&
                                p->PlayerLineup && p->OriginalUnit &&
                                p->PlayerLineup->ContainsUnit(p->OriginalUnit.get());
    comparer->SetOriginalUnit(p->OriginalUnit, p->LeagueEntity, overrideLeague);
  }
  if (p->PlayerLineup) {
    if (_lineUpPowerNumbers) _lineUpPowerNumbers->SetInfo(*p->PlayerLineup, Fits());
    // The clone keeps the line-up's id but takes all trial changes, so cancelling needs no undo.
    _temporaryLineUp = p->PlayerLineup->Clone(p->PlayerLineup->id());
    if (_fieldStatComparision) {
      _fieldStatComparision->Setup(*p->PlayerLineup, p->EnemyLineup.get());
    }
  }
  SetOk(false);
  ShowGrid();
  AnimateOnDataLoaded();
  if (p->OnOpen) p->OnOpen(this);
  if (!p->AllUnits.empty()) home::Play(Sound::LineCreation);
}

// Can be called repeatedly: once a prefab is registered it returns at once, and after a failed
// load the next call tries again. The load is synchronous because ShowGrid asks for instances
// straight afterwards.
void P_SubstitutionPopup::EnsureCards() {
  // A template without a grid has no cards to make.
  if (!_grid || (cards_ && cards_->HasPrefab())) return;
  if (!cards_) cards_ = ObjectPool::Get<PrefabPoolHelper<P_SubstitutionCardContainer>>();
  engine::Ref<P_SubstitutionPopup> self(this);
  ObjectPool::Get<UC_LoadAsset>()
      ->LoadAsset<P_SubstitutionCardContainer>("ui", "SubstitutionCard",
                                               LoadingAssetType::Synchronous)
      .OnSuccess([self](const std::shared_ptr<P_SubstitutionCardContainer>& prefab) {
        if (self && self->cards_) self->cards_->RegisterPrefab(prefab.get());
      })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
}

// Rebuilds the whole grid instead of moving cards: all go back to the pool first, then one is
// taken per unit. Pick marks are lost on the way, which is why ChangeUnitsOrder restores them.
void P_SubstitutionPopup::ShowGrid() {
  SubstitutionPopupParams* p = Params();
  if (!_grid) return;
  EnsureCards();
  cards_->RecycleAllInstances();
  // Outside leagues every card of a player with a barred card is barred; in a league only the
  // barred cards themselves.
  const bool byInstance = static_cast<bool>(p->LeagueEntity);
  // Example: the barred list holds a card with id 12 and instance 501. A card with id 12 and
  // instance 777 is barred outside a league, but may come in within one, where only instance 501
  // is refused.
  auto valid = [&](const Unit& unit) {
    for (const auto& bad : p->InvalidUnits) {
      if (!bad) continue;
      if (byInstance ? bad->instanceId == unit.instanceId : bad->id == unit.id) return false;
    }
    return true;
  };
  // By power in the chosen order, the units that may not come in last.
  SquadUnitsOrder::Units shownUnits;
  for (const auto& unit : p->AllUnits) {
    if (unit) shownUnits.push_back(unit);
  }
  SquadUnitsOrder::Sort(shownUnits, order_);
  // Has to follow the sort, which would otherwise mix the barred units back in by power. The
  // predicate ignores its second argument because `valid` already reads the barred list.
  SquadUnitsOrder::InvalidLast(
      shownUnits,
      [&](const std::shared_ptr<Unit>& unit, const SquadUnitsOrder::Units&) {
        return valid(*unit);
      },
      p->InvalidUnits);
  // Centres the columns on x = 0. If kColumns were 4, the first would sit at -120 * 3 * 0.5 = -180
  // and the others at -60, 60 and 180.
  const float left = -kCellWidth * (kColumns - 1) * 0.5f;
  for (size_t i = 0; i < shownUnits.size(); ++i) {
    const std::shared_ptr<Unit>& unit = shownUnits[i];
    if (!unit) continue;
    P_SubstitutionCardContainer* card = cards_->GetNewInstance(&_grid->GetGameObject(), false);
    if (card == nullptr) continue;
    card->GetGameObject().SetName("SubstitutionUnit" + std::to_string(i));
    // Cells fill left to right, then downwards. With 4 columns, i = 5 gives column 1 and row 1, so
    // x = -60 and y = -82 - 164 = -246; the half cell keeps the first row's centre below the
    // grid's origin.
    if (auto* rect = card->GetGameObject().GetComponent<engine::RectTransform>()) {
      const int column = static_cast<int>(i) % kColumns;
      const int row = static_cast<int>(i) / kColumns;
      rect->SetAnchoredPosition({left + kCellWidth * static_cast<float>(column),
                                 -kCellHeight * 0.5f - kCellHeight * static_cast<float>(row)});
    }
    // Asked of the real line-up, not the clone, so the ball marks current members and does not
    // follow the pick.
    const bool inLineUp = p->PlayerLineup && p->PlayerLineup->ContainsUnit(unit.get());
    engine::Ref<P_SubstitutionPopup> self(this);
    card->Show(unit, valid(*unit), inLineUp, [self](const std::shared_ptr<Unit>& tapped) {
      if (self) self->OnUnitTapped(tapped);
    });
  }
}

// The pointers are good for immediate use only, since the next ShowGrid or recycle hands the cards
// out anew.
std::vector<P_SubstitutionCardContainer*> P_SubstitutionPopup::Cards() const {
  std::vector<P_SubstitutionCardContainer*> cards;
  if (!cards_) return cards;
  for (const auto& card : cards_->GetAllInstances()) {
    if (card) cards.push_back(card.Get());
  }
  return cards;
}

// The flag is kept apart from the button so that DoSubstitution can check it even when the
// template has no OK button.
void P_SubstitutionPopup::SetOk(bool enabled) {
  okEnabled_ = enabled;
  if (_okButton) _okButton->SetIsInteractable(enabled);
  if (_okButtonText) _okButtonText->GetGameObject().SetActive(enabled);
}

// Example with A in the slot: tapping B puts B in the clone and enables OK; tapping B again puts A
// back, clears `_selectedUnit` and disables OK; tapping C instead replaces B directly. Each tap is
// a full swap of the slot, so no history of picks is needed.
void P_SubstitutionPopup::OnUnitTapped(const std::shared_ptr<Unit>& unit) {
  SubstitutionPopupParams* p = Params();
  if (p == nullptr || !IsShown() || !_temporaryLineUp) return;
  home::Play(Sound::SelectUnit);
  // The picked card again clears the pick, and the outgoing unit stands in for it.
  const bool cleared = _selectedUnit && unit && _selectedUnit->instanceId == unit->instanceId;
  std::shared_ptr<Unit> pick = cleared ? p->OriginalUnit : unit;
  // Checked before any mark, flag or line-up changes, so a refused unit leaves the previous pick
  // as it was.
  if (!cleared && unit) {
    bool inSquad = false;
    for (const auto& member : p->Squad)
      inSquad = inSquad || (member && member->instanceId == unit->instanceId);
    if (!inSquad) {
      GeneralUtils::DefaultFatalErrorHandler(
          ZqError(ZqErrorCode::UnitDoesNotExistOnDictionary, ""));
      return;
    }
  }
  // Goes over all cards, not just the tapped one, so the mark of the previous pick goes away in
  // the same pass.
  for (P_SubstitutionCardContainer* card : Cards()) {
    card->SetPicked(!cleared && unit && card->ShownUnit() &&
                    card->ShownUnit()->instanceId == unit->instanceId);
  }
  SetOk(!cleared && unit != nullptr);
  if (pick) {
    // A registered implementation takes precedence over the built-in one; both work on the clone
    // in place.
    if (auto pre = Containers::TryResolve<IUC_LineUpPreSubstitution>()) {
      pre->DoPreSubstitution(_temporaryLineUp, pick, p->SelectedSlot);
    } else {
      UC_LineUpPreSubstitution().DoPreSubstitution(_temporaryLineUp, pick, p->SelectedSlot);
    }
  } else {
    // An empty slot whose pick is cleared is empty again.
    _temporaryLineUp->RemoveUnit(p->SelectedSlot, true);
  }
  if (_lineUpPowerNumbers) _lineUpPowerNumbers->UpdateInfo(*_temporaryLineUp, Fits());
  if (_fieldStatComparision) _fieldStatComparision->AddComparision(*_temporaryLineUp);
  // Read back from the slot after the edit, so the pick is the unit as the clone holds it. That is
  // why it is looked up in the squad again below before the comparer gets it.
  _selectedUnit = cleared ? nullptr : _temporaryLineUp->GetUnitAtPosition(p->SelectedSlot);
  if (ISubstitutionUnitComparer* comparer = Comparer()) {
    // A cleared pick (the outgoing unit back, or nothing on an empty slot) leaves the leaving
    // unit alone on the comparer.
    const bool backToOriginal =
        !_selectedUnit ||
        (p->OriginalUnit && _selectedUnit->instanceId == p->OriginalUnit->instanceId);
    if (backToOriginal) {
      comparer->SetNewUnit(nullptr, p->LeagueEntity);
    } else {
      std::shared_ptr<Unit> squadUnit;
      for (const auto& member : p->Squad) {
        if (member && member->instanceId == _selectedUnit->instanceId) squadUnit = member;
      }
      if (!squadUnit) {
        GeneralUtils::DefaultFatalErrorHandler(
            ZqError(ZqErrorCode::UnitDoesNotExistOnDictionary, ""));
        return;
      }
      comparer->SetNewUnit(squadUnit, p->LeagueEntity);
    }
  }
}

// Takes one of two paths: an empty slot is filled through a line-up update, an occupied one
// through a substitution. Both close the popup on success only; on failure the error handler runs
// and the popup stays open with its pick.
void P_SubstitutionPopup::DoSubstitution() {
  SubstitutionPopupParams* p = Params();
  if (p == nullptr || !IsShown() || !okEnabled_ || !_selectedUnit || !p->PlayerLineup) return;
  home::Play(Sound::Button);
  const std::string leagueId = p->LeagueEntity ? p->LeagueEntity->LeagueId() : std::string();
  engine::Ref<P_SubstitutionPopup> self(this);
  // The answer may arrive after the popup was closed and opened again for another slot; the
  // generation stops it from closing that later showing.
  const uint64_t generation = PoolGeneration();
  auto done = [self, generation] {
    if (self && self->IsServing(generation)) self->Close();
  };
  if (!p->OriginalUnit) {
    // In a match a unit comes in only for one going out: the side keeps its number of units
    // (the server refuses a second half with more), and nothing is counted for an empty slot.
    if (ObjectPool::Get<R_GameState>()->IsPlayingMatch()) {
      LoggerUtil::LogWarning(LoggerTags::Items,
                             "In a match slot " + std::to_string(p->SelectedSlot) +
                                 " stays empty: a unit comes in only for another");
      return;
    }
    // An empty slot has no unit to replace: the pick takes the slot itself.
    std::shared_ptr<LineUp> lineUp = p->PlayerLineup->Clone(p->PlayerLineup->id());
    // The pick is placed in a fresh clone, so the line-up on display keeps its empty slot if the
    // update fails.
    lineUp->SetUnit(_selectedUnit, p->SelectedSlot);
    ObjectPool::Get<UC_UpdateLineUp>()
        ->Update(lineUp, leagueId)
        .OnSuccess(done)
        .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
    return;
  }
  std::shared_ptr<IUC_LineUpSubstitution> substitution =
      Containers::TryResolve<IUC_LineUpSubstitution>();
  // Nobody else owns an instance made here, so the success callback below captures it to keep it
  // alive until the answer comes.
  if (!substitution) substitution = std::make_shared<UC_LineUpSubstitution>();
  // The line-up's own copy of the outgoing unit names the slot to change.
  std::shared_ptr<Unit> outgoing = p->PlayerLineup->GetUnitAtPosition(p->SelectedSlot);
  substitution
      ->DoSubstitution(p->PlayerLineup, _selectedUnit, outgoing ? outgoing : p->OriginalUnit,
                       leagueId)
      .OnSuccess([substitution, done] { done(); })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
}

void P_SubstitutionPopup::Cancel() {
  home::Play(Sound::CancelExit);
  Close();
}

// A second close is ignored, for instance when the player closes the popup while a substitution is
// still under way.
void P_SubstitutionPopup::Close() {
  if (!IsShown()) return;
  AUiPresenter::Close();
}

// Drops what belongs to one showing. The `bound_` and `orderBound_` flags stay set on purpose, as
// the listeners remain on the buttons. The OK button itself is not touched here; the next Show
// disables it through SetOk.
void P_SubstitutionPopup::OnRecycled() {
  AUiPresenter::OnRecycled();
  if (_canvasGroup) _canvasGroup->SetAlpha(0);
  _selectedUnit.reset();
  _temporaryLineUp.reset();
  _onSetupComplete = nullptr;
  if (_fieldStatComparision) _fieldStatComparision->CleanComparision();
  if (ISubstitutionUnitComparer* comparer = Comparer()) comparer->ClearUnits();
  if (cards_) cards_->RecycleAllInstances();
  okEnabled_ = false;
}

}  // namespace zq
