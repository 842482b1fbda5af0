/*
 * Opens the line-up editor in stages and keeps it on the current line-up. The editor first reads
 * the line-ups, then has its helper make the wanted widgets, then sets them up; each finished
 * stage raises a flag and goes through AdvanceSetup, which subscribes to line-up changes and
 * reports to the host once the field and the formation list have answered. From then on tabs,
 * formation edits and backend updates all meet in UpdateLineUp. Callbacks carry a set-up number or
 * pool generation, so late answers for an earlier use are dropped. The screen makes its editor at
 * the first show after its own Setup.
 */
#include "screens/home/p_line_up.h"

#include "analytics/tracking/i_send_screen_tracking_event_command.h"
#include "backend/assets/uc_load_asset.h"
#include "economy/lineup/uc_get_line_up.h"
#include "economy/lineup/uc_line_up_subscriptions.h"
#include "frame/locator/containers.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "match/engine/league/league_entity.h"
#include "match/engine/units/not_fits_requirements_unit.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "ui/manager/general_utils.h"

namespace zq {

// --- LineUpPrefabsToLoad and LineUpPrefabHelper

LineUpPrefabsToLoad::LineUpPrefabsToLoad(InstantiatorConfig powerNumbers,
                                         InstantiatorConfig selector, InstantiatorConfig formation,
                                         InstantiatorConfig field, InstantiatorConfig changeView,
                                         std::function<void()> onPrefabsLoaded)
    : LineUpPowerNumbersInstantiatorConfig(std::move(powerNumbers)),
      LineUpSelectorInstantiatorConfig(std::move(selector)),
      FormationInstantiatorConfig(std::move(formation)),
      LineUpFieldInstantiatorConfig(std::move(field)),
      LineUpChangeViewInstantiatorConfig(std::move(changeView)),
      OnPrefabsLoaded(std::move(onPrefabsLoaded)) {
  // Counts the configs that ask for a widget; the helper counts this number down to know when it
  // is done. With the selector switched off and the other four on, PrefabsToLoad is 4. The members
  // are read here, not the parameters, which have been moved from.
  for (const InstantiatorConfig* c :
       {&LineUpPowerNumbersInstantiatorConfig, &LineUpSelectorInstantiatorConfig,
        &FormationInstantiatorConfig, &LineUpFieldInstantiatorConfig,
        &LineUpChangeViewInstantiatorConfig}) {
    if (c->ShouldLoad()) ++PrefabsToLoad;
  }
}

// The callback and the counter must be in place before the first InstantiatePrefab, because a load
// may answer inside that call and count itself off at once.
void LineUpPrefabHelper::LoadPrefabs(const LineUpPrefabsToLoad& prefabs) {
  onLoaded_ = prefabs.OnPrefabsLoaded;
  _remainingPrefabsToLoad = prefabs.PrefabsToLoad;
  InstantiatePrefab(powerNumbers_, "LineUpNumbers", prefabs.LineUpPowerNumbersInstantiatorConfig);
  InstantiatePrefab(selector_, "LineUpSelection", prefabs.LineUpSelectorInstantiatorConfig);
  InstantiatePrefab(formationSelector_, "FormationSelection", prefabs.FormationInstantiatorConfig);
  InstantiatePrefab(field_, "LineUpField", prefabs.LineUpFieldInstantiatorConfig);
  InstantiatePrefab(changeView_, "LineUpChangeView", prefabs.LineUpChangeViewInstantiatorConfig);
  // With no widget wanted, PrefabLoaded is not called, so completion is reported here. The test
  // reads the requested number, not _remainingPrefabsToLoad: that one is also 0 after loads that
  // finished above, and the host would hear twice.
  if (prefabs.PrefabsToLoad == 0 && onLoaded_) onLoaded_();
}

// Loads one template, takes an instance of it from the pool under the configured container and
// stores it in the given member. A widget that is not wanted leaves the member null, so users of
// the getters have to test for null. A failure goes to the fatal error handler and is not counted
// as loaded.
template <class T>
void LineUpPrefabHelper::InstantiatePrefab(engine::Ref<T>& into, const char* asset,
                                           const InstantiatorConfig& config) {
  if (!config.ShouldLoad()) return;
  engine::GameObject* parent = config.Container() ? &config.Container()->GetGameObject() : nullptr;
  auto self = Self<LineUpPrefabHelper>();
  // The helper is pooled: by the time the load answers it may have been recycled and handed to
  // another editor. The generation taken now tells the two uses apart.
  const uint64_t generation = PoolGeneration();
  // Points into this helper, so the callback may write through it only after its check that the
  // helper is alive and still in the same use.
  engine::Ref<T>* target = &into;
  // An owned copy, since the callback can still need the name for its error text.
  const std::string name = asset;
  ObjectPool::Get<UC_LoadAsset>()
      ->LoadAsset<T>(kBundle, name, LoadingAssetType::Synchronous)
      .OnSuccess([self, generation, parent, target, name](const std::shared_ptr<T>& prefab) {
        if (!self || !self->IsServing(generation)) return;
        ++self->loadedTemplates_;
        T* instance = prefab ? ObjectPool::Get<T>(*prefab, parent, false) : nullptr;
        if (instance == nullptr) {
          GeneralUtils::DefaultFatalErrorHandler(
              ZqError(ZqErrorCode::AssetNotFoundInBundle,
                      "The line-up widget " + name + " could not be made"));
          return;
        }
        *target = instance;
        // made_ and generations_ grow together: entry i of one belongs to entry i of the other,
        // and Clear relies on that.
        self->made_.emplace_back(instance);
        self->generations_.push_back(instance->PoolGeneration());
        self->PrefabLoaded();
      })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
}

void LineUpPrefabHelper::PrefabLoaded() {
  // Decrements first, then tests: with 3 widgets wanted the counter goes 3, 2, 1, 0 and the third
  // report calls onLoaded_.
  if (--_remainingPrefabsToLoad == 0 && onLoaded_) onLoaded_();
}

// Gives the widgets back and returns the helper to its empty state, also when the helper itself is
// recycled.
void LineUpPrefabHelper::Clear() {
  for (size_t i = 0; i < made_.size(); ++i) {
    PoolableComponent* widget = made_[i].Get();
    // A widget may have been destroyed, or recycled by someone else and put to a new use. It is
    // recycled here only if it still serves the generation noted when it was made; otherwise
    // another owner would lose it.
    if (widget != nullptr && widget->IsServing(generations_[i])) widget->ForceRecycle();
  }
  made_.clear();
  generations_.clear();
  powerNumbers_.Reset();
  selector_.Reset();
  formationSelector_.Reset();
  field_.Reset();
  changeView_.Reset();
  // Releases whatever the callback has captured.
  onLoaded_ = nullptr;
  _remainingPrefabsToLoad = 0;
  loadedTemplates_ = 0;
}

// --- P_LineUpPrefabInstantiator

void P_LineUpPrefabInstantiator::DescribeFields(engine::FieldList<P_LineUpPrefabInstantiator>& f) {
  // The strings are the names the template's values are filed under, so renaming one means
  // changing the templates as well.
  f.Add("_lineUpPowerNumbersInstantiatorConfig",
        &P_LineUpPrefabInstantiator::_lineUpPowerNumbersInstantiatorConfig)
      .Add("_lineUpSelectorInstantiatorConfig",
           &P_LineUpPrefabInstantiator::_lineUpSelectorInstantiatorConfig)
      .Add("_formationInstantiatorConfig",
           &P_LineUpPrefabInstantiator::_formationInstantiatorConfig)
      .Add("_lineUpFieldInstantiatorConfig",
           &P_LineUpPrefabInstantiator::_lineUpFieldInstantiatorConfig)
      .Add("_lineUpChangeViewInstantiatorConfig",
           &P_LineUpPrefabInstantiator::_lineUpChangeViewInstantiatorConfig);
}

// The form for a host with an opponent. The opponent is stored before the shared Setup runs,
// because that call can get as far as handing it to the field before it returns.
void P_LineUpPrefabInstantiator::Setup(std::function<void()> onSetupComplete,
                                       const PowerNumbersConfig& powerNumbersConfig,
                                       std::shared_ptr<LineUp> opponentLineUp,
                                       bool blockSubstitutions,
                                       std::shared_ptr<LeagueEntity> leagueEntity) {
  _opponentLineUp = std::move(opponentLineUp);
  Setup(std::move(onSetupComplete), powerNumbersConfig, blockSubstitutions,
        std::move(leagueEntity));
}

void P_LineUpPrefabInstantiator::Setup(std::function<void()> onSetupComplete,
                                       const PowerNumbersConfig& powerNumbersConfig,
                                       bool blockSubstitutions,
                                       std::shared_ptr<LeagueEntity> leagueEntity) {
  // Marks a new round: widget reports still on their way from round 1 carry 1 and are ignored once
  // setup_ is 2.
  ++setup_;
  _powerNumbersConfig = powerNumbersConfig;
  _leagueEntity = std::move(leagueEntity);
  _blockSubstitutions = blockSubstitutions;
  _onSetupComplete = std::move(onSetupComplete);
  // All progress flags fall before anything is started, since the steps below may raise them again
  // within this call.
  _isFieldSetup = _isFormationListSetup = _arePrefabsLoaded = _arePrefabsInitialized = false;
  setupReported_ = false;
  // Line-ups come first: once the widgets are loaded, InitialiseWidgets reads _currentLineup and
  // the list size straight away.
  ReadLineUps();
  LoadWidgets();
}

// Fills _allLineUps, _activeLineUpIndex and _currentLineup. In a league the list holds just that
// league's line-up at index 0, so the rest of the editor can treat both cases alike.
void P_LineUpPrefabInstantiator::ReadLineUps() {
  auto failed = [this](const ZqError& error) {
    GeneralUtils::DefaultFatalErrorHandler(error);
    // The host is not left waiting.
    if (_onSetupComplete) _onSetupComplete();
  };
  if (_leagueEntity) {
    _allLineUps.clear();
    std::shared_ptr<LineUp> league =
        ObjectPool::Get<UC_GetLineUp>()->GetLeagueLineUp(_leagueEntity->LeagueId());
    if (!league) {
      failed(ZqError(ZqErrorCode::GetLineUpFailed,
                     "No line-up of league " + _leagueEntity->LeagueId()));
      return;
    }
    _allLineUps.push_back(league);
    _activeLineUpIndex = 0;
  } else {
    // Set once both the list and the active index have been read. The callbacks hold it by
    // reference, so they must run before this method returns.
    bool read = false;
    ObjectPool::Get<UC_GetLineUp>()
        ->GetAllLineUps()
        .OnSuccess([this, &read](const std::vector<std::shared_ptr<LineUp>>& list) {
          _allLineUps = list;
          ObjectPool::Get<UC_GetLineUp>()->GetActiveLineUpIndex().OnSuccess(
              [this, &read](const int& index) {
                _activeLineUpIndex = index;
                read = true;
              });
        })
        .OnFail(failed);
    if (!read) return;
  }
  // An index outside the list gives no current line-up: with 3 line-ups, both -1 and 3 end in
  // null. The sign is tested first because -1 cast to size_t would be a huge number.
  _currentLineup =
      _activeLineUpIndex >= 0 && static_cast<size_t>(_activeLineUpIndex) < _allLineUps.size()
          ? _allLineUps[static_cast<size_t>(_activeLineUpIndex)]
          : nullptr;
  AdvanceSetup();
}

void P_LineUpPrefabInstantiator::LoadWidgets() {
  // A repeated Setup finds the helper of the earlier one and goes straight on to setting its
  // widgets up again, without loading.
  if (_lineUpPrefabHelper) {
    _arePrefabsLoaded = true;
    AdvanceSetup();
    return;
  }
  // Stored in the member before LoadPrefabs, because the completion callback can run inside that
  // call and InitialiseWidgets dereferences the member.
  _lineUpPrefabHelper = ObjectPool::Get<LineUpPrefabHelper>();
  engine::Ref<P_LineUpPrefabInstantiator> self(this);
  const uint64_t setup = setup_;
  _lineUpPrefabHelper->LoadPrefabs(
      LineUpPrefabsToLoad(_lineUpPowerNumbersInstantiatorConfig, _lineUpSelectorInstantiatorConfig,
                          _formationInstantiatorConfig, _lineUpFieldInstantiatorConfig,
                          _lineUpChangeViewInstantiatorConfig, [self, setup] {
                            if (!self || self->setup_ != setup) return;
                            self->_arePrefabsLoaded = true;
                            self->AdvanceSetup();
                          }));
}

// Called after progress flags change, in whatever order that happens. The first branch starts the
// widget set-up once per Setup and returns, since InitialiseWidgets calls back here at its end.
void P_LineUpPrefabInstantiator::AdvanceSetup() {
  if (_arePrefabsLoaded && !_arePrefabsInitialized) {
    InitialiseWidgets();
    return;
  }
  // The host hears once per Setup, however the widgets' reports interleave with the set-up.
  if (_isFieldSetup && _isFormationListSetup && _arePrefabsInitialized && !setupReported_) {
    // Raised before the host is called, so a further report arriving during that call does not
    // notify it again.
    setupReported_ = true;
    // Subscribed ahead of the host's callback, so changes made from there already reach the
    // editor.
    Subscribe();
    if (_onSetupComplete) _onSetupComplete();
  }
}

namespace {

// "formation FINST01, slots 0:INST0011 7:INST0012 ...": what the editor opened on, for the log.
std::string Describe(const LineUp& lineUp) {
  std::string text =
      "formation " + (lineUp.formation() ? lineUp.formation()->instanceId : "none") + ", slots";
  const LineUp::Units& units = lineUp.GetUnits();
  for (size_t slot = 0; slot < units.size(); ++slot) {
    // Empty slots are left out, but each unit keeps its slot number, so gaps stay visible in the
    // log.
    if (units[slot]) text += " " + std::to_string(slot) + ":" + units[slot]->instanceId;
  }
  return text;
}

}  // namespace

// Hands each widget its data and callbacks. The field and the formation list report back
// themselves; a widget that was not made counts as ready. If the field answers at once and the
// list later, the first AdvanceSetup still finds _isFormationListSetup false, and the list's own
// report completes the set-up.
void P_LineUpPrefabInstantiator::InitialiseWidgets() {
  // Must come first: a widget reporting from inside its Setup calls AdvanceSetup, which would
  // otherwise start this method over.
  _arePrefabsInitialized = true;
  if (_currentLineup) {
    LoggerUtil::Log(LoggerTags::Items, "Line-up editor opened on line-up " +
                                           std::to_string(_activeLineUpIndex) + ": " +
                                           Describe(*_currentLineup));
  }
  LineUpPrefabHelper& widgets = *_lineUpPrefabHelper;
  P_LineUpField* field = widgets.LineUpField();
  if (P_LineUpPowerNumbers* numbers = widgets.LineUpPowerNumbers())
    numbers->Setup(_powerNumbersConfig);
  // May be null when no field was made; the view button's callback tests it on each press and also
  // survives the field being destroyed.
  engine::Ref<P_LineUpField> fieldRef(field);
  if (P_LineUpChangeView* view = widgets.LineUpChangeView()) {
    view->Setup(ELayoutViewType::STANDARD, [fieldRef](ELayoutViewType type) {
      if (fieldRef) fieldRef->ChangeUnitLayoutViewOption(type);
    });
  }
  engine::Ref<P_LineUpPrefabInstantiator> self(this);
  const uint64_t setup = setup_;
  if (field != nullptr) {
    field->Setup(
        ELayoutViewType::STANDARD,
        [self, setup] {
          if (!self || self->setup_ != setup) return;
          self->_isFieldSetup = true;
          self->AdvanceSetup();
        },
        _opponentLineUp, _leagueEntity, _blockSubstitutions);
  } else {
    // Without a field nobody will report, so the flag is raised by hand; the AdvanceSetup at the
    // end of the method takes it into account.
    _isFieldSetup = true;
  }
  if (P_FormationSelector* formations = widgets.FormationSelector()) {
    formations->Setup(
        _currentLineup,
        [self] {
          // Reads _currentLineup when it fires, so after a tab change it refreshes the line-up now
          // shown, not the one passed at set-up.
          if (self && self->_currentLineup) self->UpdateLineUp(self->_currentLineup);
        },
        [self, setup] {
          if (!self || self->setup_ != setup) return;
          self->_isFormationListSetup = true;
          self->AdvanceSetup();
        },
        _leagueEntity);
  } else {
    _isFormationListSetup = true;
  }
  UpdateSelector(static_cast<int>(_allLineUps.size()), _activeLineUpIndex);
  if (_currentLineup) UpdateLineUp(_currentLineup);
  // Covers the case where neither the field nor the formation list exists: both flags are up by
  // now and no report would follow. After an earlier report it does nothing, as setupReported_ is
  // set.
  AdvanceSetup();
}

// Makes the given line-up current and passes it to the formation selector and the power numbers. A
// null line-up is stored, but the widgets keep what they show. The field gets nothing from here.
void P_LineUpPrefabInstantiator::UpdateLineUp(const std::shared_ptr<LineUp>& lineUp) {
  _currentLineup = lineUp;
  if (!_lineUpPrefabHelper || !lineUp) return;
  if (P_FormationSelector* formations = _lineUpPrefabHelper->FormationSelector()) {
    formations->SetLineUp(lineUp);
  }
  // Before enrolment the numbers show whether the line-up may enter the league at all.
  const bool fit = !_leagueEntity || _leagueEntity->IsUserEnrolled() ||
                   _leagueEntity->LineUpUnitsFitsRequirements(lineUp->GetUnits());
  // The flag is false in one case: a league the user has not entered yet, with units that miss its
  // requirements. Outside a league, or once enrolled, it is true without looking at the units.
  if (P_LineUpPowerNumbers* numbers = _lineUpPrefabHelper->LineUpPowerNumbers()) {
    numbers->SetInfo(*lineUp, fit);
  }
}

void P_LineUpPrefabInstantiator::UpdateSelector(int count, int active) {
  if (!_lineUpPrefabHelper) return;
  if (P_LineUpSelector* selector = _lineUpPrefabHelper->LineUpSelector()) {
    selector->Setup(count, active);
  }
}

void P_LineUpPrefabInstantiator::Subscribe() {
  // A second Setup arrives here again while still subscribed; without the flag the handlers would
  // be added twice.
  if (subscribed_) return;
  subscribed_ = true;
  ObjectPool::Get<UC_LineUpSubscription>()->Subscribe(
      UC_LineUpSubscription::Handler::Bind(this, &P_LineUpPrefabInstantiator::OnLineUpUpdated));
  ObjectPool::Get<UC_ActiveLineUpSubscription>()->Subscribe(
      UC_ActiveLineUpSubscription::Handler::Bind(
          this, &P_LineUpPrefabInstantiator::OnActiveLineUpChanged));
  ObjectPool::Get<UC_LineUpListSubscription>()->Subscribe(UC_LineUpListSubscription::Handler::Bind(
      this, &P_LineUpPrefabInstantiator::OnLineUpListUpdated));
}

// Removes the handlers by binding the same object and methods again, so each Bind here must match
// its partner in Subscribe. Closing, recycling and destruction may each call it; the flag turns
// repeats into no-ops.
void P_LineUpPrefabInstantiator::Unsubscribe() {
  if (!subscribed_) return;
  subscribed_ = false;
  ObjectPool::Get<UC_LineUpSubscription>()->Unsubscribe(
      UC_LineUpSubscription::Handler::Bind(this, &P_LineUpPrefabInstantiator::OnLineUpUpdated));
  ObjectPool::Get<UC_LineUpListSubscription>()->Unsubscribe(
      UC_LineUpListSubscription::Handler::Bind(this,
                                               &P_LineUpPrefabInstantiator::OnLineUpListUpdated));
  ObjectPool::Get<UC_ActiveLineUpSubscription>()->Unsubscribe(
      UC_ActiveLineUpSubscription::Handler::Bind(
          this, &P_LineUpPrefabInstantiator::OnActiveLineUpChanged));
}

void P_LineUpPrefabInstantiator::OnLineUpUpdated(int id, const std::shared_ptr<LineUp>& lineUp) {
  const auto index = static_cast<size_t>(_activeLineUpIndex);
  // Matches by line-up id, not by position: with index 1 active and id 7 stored there, an update
  // for id 4 is ignored. The range tests stand before the element access, and a league's single
  // line-up passes through the same check.
  if (_activeLineUpIndex < 0 || index >= _allLineUps.size() || !_allLineUps[index] ||
      _allLineUps[index]->id() != id) {
    return;
  }
  _allLineUps[index] = lineUp;
  UpdateLineUp(lineUp);
}

void P_LineUpPrefabInstantiator::OnActiveLineUpChanged(int index) {
  // In a league the list has one entry, and an index into the player's own line-ups would not fit
  // it.
  if (_leagueEntity) return;
  // A position outside the known list is logged and the editor stays on its present line-up.
  if (index < 0 || static_cast<size_t>(index) >= _allLineUps.size()) {
    LoggerUtil::LogWarning(LoggerTags::Items,
                           "The active line-up " + std::to_string(index) + " is not listed");
    return;
  }
  _activeLineUpIndex = index;
  UpdateLineUp(_allLineUps[static_cast<size_t>(index)]);
}

// Replaces the whole list. If the active index lies outside it, the tabs are still redrawn with
// the new count while the line-up on show stays.
void P_LineUpPrefabInstantiator::OnLineUpListUpdated(
    const std::vector<std::shared_ptr<LineUp>>& list, int active) {
  if (_leagueEntity) return;
  _allLineUps = list;
  _activeLineUpIndex = active;
  if (active >= 0 && static_cast<size_t>(active) < list.size()) {
    UpdateLineUp(list[static_cast<size_t>(active)]);
  }
  UpdateSelector(static_cast<int>(list.size()), active);
}

void P_LineUpPrefabInstantiator::SetupSubstitutionPopupOnLineupShow() {
  if (_lineUpPrefabHelper && _lineUpPrefabHelper->LineUpField()) {
    _lineUpPrefabHelper->LineUpField()->SetupSubstitutionPopupOnLineupShow();
  }
}

// Closes the formation list only. The subscriptions remain, so a hidden editor goes on following
// line-up changes until OnClose.
void P_LineUpPrefabInstantiator::OnBeginHide() {
  if (_lineUpPrefabHelper && _lineUpPrefabHelper->FormationSelector()) {
    _lineUpPrefabHelper->FormationSelector()->HideFormationList();
  }
}

void P_LineUpPrefabInstantiator::OnClose() {
  // Comes before the widgets are cleared, so no line-up callback reaches them afterwards, and
  // before the helper test, so it happens without widgets too. The helper is kept for the next
  // Setup.
  Unsubscribe();
  if (!_lineUpPrefabHelper) return;
  if (P_LineUpField* field = _lineUpPrefabHelper->LineUpField()) field->Clear();
  if (P_FormationSelector* formations = _lineUpPrefabHelper->FormationSelector()) {
    formations->Clear();
  }
  if (P_LineUpChangeView* view = _lineUpPrefabHelper->LineUpChangeView()) view->Clear();
}

std::shared_ptr<LineUp> P_LineUpPrefabInstantiator::GetLineUpFittingRequirements(
    const LineUp& lineUp) const {
  std::shared_ptr<LineUp> clone = lineUp.Clone(lineUp.id());
  if (!_leagueEntity) return clone;
  // A copy of the slots, so replacing units in the clone does not alter the list being walked. An
  // unfit unit in slot 3 is swapped in slot 3 of the clone; empty slots stay empty, and the
  // line-up passed in is not changed.
  const LineUp::Units units = clone->GetUnits();
  for (size_t slot = 0; slot < units.size(); ++slot) {
    const std::shared_ptr<Unit>& unit = units[slot];
    if (unit && !_leagueEntity->UnitFitsRequirements(*unit)) {
      clone->SetUnit(unit->GetNotFitsRequirementsUnit(), static_cast<int>(slot));
    }
  }
  return clone;
}

// Unlike OnClose, this also gives the widgets back, so the next user of this pooled editor loads
// its own set. setup_ keeps counting across uses, so the next Setup gets a number that old
// callbacks do not hold.
void P_LineUpPrefabInstantiator::OnRecycled() {
  Unsubscribe();
  if (_lineUpPrefabHelper) _lineUpPrefabHelper->ForceRecycle();
  _lineUpPrefabHelper.reset();
  _onSetupComplete = nullptr;
  _allLineUps.clear();
  _currentLineup.reset();
  _opponentLineUp.reset();
  _leagueEntity.reset();
}

// --- P_LineUp

void P_LineUp::Setup(std::function<void()> pOnSetupCompleteCallback) {
  // The editor's widgets (the field with its cards, the formation list, the substitution popup)
  // are only ever seen on this screen: they are made when it first shows, not at Home's start.
  editorWanted_ = true;
  if (pOnSetupCompleteCallback) pOnSetupCompleteCallback();
}

void P_LineUp::MakeEditor() {
  if (!editorWanted_) return;
  // Cleared before the load, so returning to this tab in the same visit leaves the editor as the
  // player left it. The next Setup of the screen raises it again.
  editorWanted_ = false;
  engine::Ref<P_LineUp> self(this);
  ObjectPool::Get<UC_LoadAsset>()
      ->LoadAsset<P_LineUpPrefabInstantiator>(
          LineUpPrefabHelper::kBundle, "LineUpPrefabInstantiator", LoadingAssetType::Synchronous)
      .OnSuccess([self](const std::shared_ptr<P_LineUpPrefabInstantiator>& prefab) {
        if (!self) return;
        P_LineUpPrefabInstantiator* editor = self->editor_.Get();
        // On a later visit the earlier editor is set up again if it still serves the generation
        // noted for it. If it is gone or in another use, a new one is taken from the pool and its
        // generation noted.
        if (editor == nullptr || !editor->IsServing(self->editorGeneration_)) {
          engine::GameObject* parent = &self->GetGameObject();
          editor = prefab ? ObjectPool::Get<P_LineUpPrefabInstantiator>(*prefab, parent, false)
                          : nullptr;
          if (editor == nullptr) {
            GeneralUtils::DefaultFatalErrorHandler(ZqError(ZqErrorCode::AssetNotFoundInBundle,
                                                           "The line-up editor could not be made"));
            return;
          }
          self->editor_ = editor;
          self->editorGeneration_ = editor->PoolGeneration();
        }
        // No completion callback: the screen already reported when it was set up. No league is
        // given, and substitutions are not blocked.
        editor->Setup(nullptr, PowerNumbersConfig(true, true, true, true), false, nullptr);
        // As a screen set up at Home's start and hidden until now: the formation list closed.
        editor->OnBeginHide();
      })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
}

void P_LineUp::OnDataLoaded() {
  AScreen::OnDataLoaded();
  // Before the first show there is no editor yet, hence the test.
  if (editor_) editor_->OnBeginHide();
}

void P_LineUp::OnBeginShow(int pSectionIndex) {
  AScreen::OnBeginShow(pSectionIndex);
  // Tracking is optional: with no command registered, the screen opens without sending the event.
  if (auto tracking = Containers::TryResolve<ISendScreenTrackingEventCommand>()) {
    tracking->Execute("Alineacion_Standard", "");
  }
  // Must precede the popup set-up, since on the first show the editor comes into being here.
  MakeEditor();
  if (editor_) editor_->SetupSubstitutionPopupOnLineupShow();
}

void P_LineUp::OnEndShow() {
  AScreen::OnEndShow();
  SetShownMarker(true);
}

void P_LineUp::SetShownMarker(bool shown) {
  if (!shownMarker_) {
    // Hiding a screen that was not shown yet creates no marker.
    if (!shown) return;
    engine::GameObject* marker = engine::CreateGameObject("LineUpShown", &GetGameObject());
    // Zero size, so the marker covers nothing on the screen.
    marker->AddComponent<engine::RectTransform>()->SetSizeDelta({0, 0});
    shownMarker_ = marker;
  }
  shownMarker_->SetActive(shown);
}

void P_LineUp::OnBeginHide() {
  AScreen::OnBeginHide();
  // Switched off as the hide begins, so whoever waits for the marker does not start a drag while
  // the screen slides away.
  SetShownMarker(false);
  if (editor_) editor_->OnBeginHide();
}

void P_LineUp::OnSceneExit() {
  // Ends the subscriptions but keeps the editor, which the next visit can set up again.
  if (editor_) editor_->OnClose();
  AScreen::OnSceneExit();
}

void P_LineUp::OnRecycled() {
  AScreen::OnRecycled();
  editorWanted_ = false;
  // The generation check keeps the screen from recycling an editor that has since passed to
  // another host.
  if (editor_ && editor_->IsServing(editorGeneration_)) editor_->ForceRecycle();
  editor_.Reset();
}

}  // namespace zq
