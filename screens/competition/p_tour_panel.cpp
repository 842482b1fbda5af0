/*
 * Builds a list of tours that fold open to show their encounters, and carries a tap on an
 * encounter's play button through to the opponent selection screen. P_TourPanel starts three loads
 * (tours, played stages, entry template) and TrySetup builds the entries once the three are in;
 * each P_TourEntry then fills its own pool of P_TourEncounterEntry. The play callback travels down
 * through both SetInfo calls and comes back up with the stage to play. Replies can arrive after an
 * object was recycled or the list restarted, so callbacks compare a pool generation, setups_ or
 * showing_ before touching state. The last played tour, kept in the shared tours state, decides
 * which entry starts open.
 */
#include "screens/competition/p_tour_panel.h"

#include <algorithm>
#include <utility>

#include "backend/assets/uc_load_asset.h"
#include "backend/competitions/r_tours.h"
#include "economy/claims/uc_claim_completed.h"
#include "economy/match/opponent_selection_panel_params.h"
#include "economy/progression/uc_get_unlocked_game_modes.h"
#include "economy/tours/uc_get_tour.h"
#include "economy/tours/uc_get_tours_state.h"
#include "economy/tours/uc_restart_tour_encounter.h"
#include "economy/tours/uc_update_available_tours_from_server.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "frame/time/i_server_time_system.h"
#include "frame/utils/tours_utils.h"
#include "platform/engine/bundles/sprite_asset.h"
#include "platform/engine/time.h"
#include "screens/competition/competition_ui.h"
#include "screens/competition/tour_rules.h"
#include "ui/manager/general_utils.h"
#include "ui/manager/ui_manager.h"

namespace zq {

namespace {

constexpr const char* kTourBundle = "ui";
constexpr const char* kTourEntry = "TourEntry";
constexpr const char* kEncounterEntry = "TourEncounterEntry";
constexpr const char* kTourImages = "tour_images";

// The one claim group for tours and encounters alike: the claimable markers and the claim sent
// before playing must name the same group to refer to the same rewards.
Server::ClaimGroups::GroupName TourGroup() {
  return Server::ClaimGroups::GroupName{"Tour"};
}

std::shared_ptr<DS_Cache_PlayerToursState> ToursState() {
  return UniqueInstanceLocator::GetClass<DS_Cache_PlayerToursState>();
}

}  // namespace

// --- P_TourEncounterEntry

void P_TourEncounterEntry::Awake() {
  PoolableComponent::Awake();
  if (playButton)
    playButton->AddListener(ButtonListener::Bind(this, &P_TourEncounterEntry::OnPlayClick));
  if (restartButton) {
    restartButton->AddListener(ButtonListener::Bind(this, &P_TourEncounterEntry::OnRestartClick));
  }
}

// Also called again on a live entry after a restart, with the entry's own fields as arguments, so
// it must keep working when pTourId and pInfo refer to _tourId and _info.
void P_TourEncounterEntry::SetInfo(const std::string& pTourId, const Server::TourEncounter& pInfo,
                                   const std::vector<Server::TourFullId>& pPlayedStages,
                                   PlayTourCallback pOnPlayTourClicked) {
  _onPlayTourClicked = std::move(pOnPlayTourClicked);
  _tourId = pTourId;
  _info = pInfo;
  // Needs _tourId and _info already set, since the claim id is built from them.
  RefreshClaimable();
  _playedStages = pPlayedStages;
  const std::string difficulty = tours::DifficultyName(pInfo.difficulty);
  competition::SetText(
      titleTextField,
      competition::Text(pInfo.descriptionKey,
                        {{"difficulty", competition::Text("tour_difficulty_" + difficulty)}}));
  competition::SetText(matchesTextField, competition::Text("tour_matches"));
  competition::SetText(energyTextField, std::to_string(pInfo.energyCost));
  _currentStageFullId = {
      {pTourId, pInfo.difficulty, tours::NextStage(pTourId, pInfo.difficulty, pPlayedStages)},
      pInfo.energyCost};
  if (matchProgressbar) {
    // Stages count from zero, so an encounter of 5 stages runs from 0 to 4 and stage 2 sits
    // halfway.
    matchProgressbar->SetMinMax(0.f, static_cast<float>(pInfo.stageCount - 1));
    matchProgressbar->SetProgress(static_cast<float>(_currentStageFullId.tourFullId.stage));
  }
  // Emptying the list first makes the entry show as locked until the unlocked modes arrive, rather
  // than keep the answer of an earlier use.
  _gameModeUnlockedList.clear();
  UpdateButtonState();
  engine::Ref<P_TourEncounterEntry> self(this);
  // A pooled entry can be recycled and handed to another encounter while the request runs; the
  // weak reference alone would not notice, the generation does.
  const uint64_t generation = PoolGeneration();
  ObjectPool::Get<UC_GetUnlockedGameModes>()
      ->Get()
      .OnSuccess([self, generation](const std::vector<std::string>& unlocked) {
        if (!self || !self->IsServing(generation)) return;
        self->_gameModeUnlockedList = unlocked;
        self->UpdateButtonState();
      })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
}

// Derives every lock, play and restart visual from _info, _currentStageFullId and
// _gameModeUnlockedList, so it can be rerun whenever one of them changes. Both branches set the
// same widgets because a reused entry may come from the other state.
void P_TourEncounterEntry::UpdateButtonState() {
  // A difficulty without an unlock key counts as locked, the same as a key missing from the list.
  Server::Result<std::string> key = Server::TourEncounter::GetUnlockKey(_info.difficulty);
  const bool unlocked = key && std::find(_gameModeUnlockedList.begin(), _gameModeUnlockedList.end(),
                                         *key) != _gameModeUnlockedList.end();
  locked_ = !unlocked;
  if (unlocked) {
    if (lockedIcon) lockedIcon->GetGameObject().SetActive(false);
    competition::SetGroupVisible(matchProgressGroup, true);
    // With a stageCount of 5, a next stage of 0 to 4 offers play; 5 means that no stage is left
    // and offers restart instead.
    const bool completed = _currentStageFullId.tourFullId.stage >= _info.stageCount;
    playShown_ = !completed;
    restartShown_ = completed;
    competition::SetGroupVisible(playButtonCanvasGroup, playShown_);
    competition::SetGroupVisible(restartButtonCanvasGroup, restartShown_);
    if (playButton) playButton->SetIsInteractable(playShown_);
    if (restartButton) restartButton->SetIsInteractable(restartShown_);
    if (completed && matchProgressbar) matchProgressbar->SetText("");
    if (energyIcon) energyIcon->GetGameObject().SetActive(true);
    competition::SetGroupVisible(energyTextCanvasGroup, true);
    competition::SetText(lockedFeedbackText, "");
    return;
  }
  playShown_ = false;
  restartShown_ = false;
  if (lockedIcon) lockedIcon->GetGameObject().SetActive(true);
  competition::SetGroupVisible(matchProgressGroup, false);
  competition::SetGroupVisible(restartButtonCanvasGroup, false);
  competition::SetGroupVisible(playButtonCanvasGroup, false);
  competition::SetGroupVisible(energyTextCanvasGroup, false);
  if (energyIcon) energyIcon->GetGameObject().SetActive(false);
  if (playButton) playButton->SetIsInteractable(false);
  if (restartButton) restartButton->SetIsInteractable(false);
  competition::SetText(lockedFeedbackText,
                       competition::Text("tour_locked_" + tours::DifficultyName(_info.difficulty)));
}

// Runs from SetInfo and again each time the parent tour opens. An encounter is identified with
// stage 0, so its marker does not depend on the player's progress.
void P_TourEncounterEntry::RefreshClaimable() {
  if (!_claimable) return;
  Server::Result<std::string> encounterId =
      Server::TourFullId{_tourId, _info.difficulty, 0}.GetTourEncounterId();
  // Without a tour or a valid id the marker is cleared, so that it cannot keep pointing at the
  // previous encounter's reward.
  if (_tourId.empty() || !encounterId) {
    _claimable->Clear();
    return;
  }
  _claimable->SetIdAndGroup(*encounterId, TourGroup());
}

float P_TourEncounterEntry::GetHeight() const {
  return layout ? layout->PreferredHeight() : 0.f;
}

void P_TourEncounterEntry::OnPlayClick() {
  // playShown_ is false while the encounter is locked, completed or recycled, so a tap that still
  // gets through does nothing.
  if (!playShown_ || _tourId.empty()) return;
  competition::Play(Sound::Button);
  competition::TrackInteraction("IniciarGira");
  // Input stays off while the claim runs and the screens change. OnPlayTourClicked turns it back
  // on itself if the panel is gone, and otherwise asks the next screen to do it.
  if (UIManager* ui = competition::Ui()) ui->DisableInput();
  // The stage and the callback are copied because the claim may finish after this entry was
  // recycled, which clears its members; done therefore captures no pointer to the entry.
  const TourToPlayData stage = _currentStageFullId;
  PlayTourCallback play = _onPlayTourClicked;
  auto done = [play, stage] {
    if (play) play(stage);
  };
  Server::Result<std::string> encounterId = stage.tourFullId.GetTourEncounterId();
  auto claims = Containers::TryResolve<IUC_ClaimCompleted>();
  // When nothing can be claimed the stage is played straight away, so a missing claim service does
  // not block the match.
  if (!claims || !encounterId) {
    done();
    return;
  }
  Server::Claim claim;
  claim.id = *encounterId;
  claim.groupName = TourGroup();
  // Playing continues from done, so the claim comes before the move to the next screen.
  claims->ClaimCompleted(claim, done);
}

void P_TourEncounterEntry::OnRestartClick() {
  if (!restartShown_ || _tourId.empty()) return;
  competition::Play(Sound::Button);
  competition::TrackInteraction("ReiniciarGira");
  // Blocks a second restart request while this one runs. Success re-evaluates the button through
  // SetInfo, failure enables it again below.
  if (restartButton) restartButton->SetIsInteractable(false);
  engine::Ref<P_TourEncounterEntry> self(this);
  const uint64_t generation = PoolGeneration();
  ObjectPool::Get<UC_RestartTourEncounter>()
      ->RestartEncounter(_tourId, _info.difficulty)
      .OnSuccess([self, generation](const Server::RestarTourResult& result) {
        if (!self || !self->IsServing(generation) || self->_tourId.empty()) return;
        LoggerUtil::Log(LoggerTags::Default, "Tour {0} restarted at difficulty {1}", self->_tourId,
                        tours::DifficultyName(self->_info.difficulty));
        // The server's played stages replace the local ones, and SetInfo recomputes the next stage
        // and the buttons from them.
        self->SetInfo(self->_tourId, self->_info, result.tourState.playedStages,
                      self->_onPlayTourClicked);
      })
      .OnFail([self, generation](const ZqError& error) {
        if (self && self->IsServing(generation) && self->restartButton) {
          self->restartButton->SetIsInteractable(true);
        }
        GeneralUtils::DefaultFatalErrorHandler(error);
      });
}

// Drops the callback and the encounter's data; the empty _tourId and the two shown flags also make
// both click handlers return early until the next SetInfo.
void P_TourEncounterEntry::OnRecycled() {
  PoolableComponent::OnRecycled();
  _onPlayTourClicked = nullptr;
  _info = {};
  _playedStages.clear();
  _tourId.clear();
  _gameModeUnlockedList.clear();
  if (_claimable) _claimable->Clear();
  playShown_ = restartShown_ = false;
  locked_ = true;
  if (restartButton) restartButton->SetIsInteractable(true);
}

// --- P_TourEntry

void P_TourEntry::Awake() {
  PoolableComponent::Awake();
  if (tourButton)
    tourButton->AddListener(ButtonListener::Bind(this, &P_TourEntry::OnTourButtonClick));
}

// The entry toggles itself before it reports the tap, so the panel's handler only has to close the
// other open tour.
void P_TourEntry::OnTourButtonClick() {
  competition::Play(Sound::Button);
  SetOpenedState(!open_, false);
  if (OnTourSelected) OnTourSelected(this);
}

void P_TourEntry::SetInfo(const Server::Tour& pTourInfo,
                          const std::vector<Server::TourFullId>& pPlayedStages,
                          const Server::TourFullId* /*pFocusTour*/,
                          PlayTourCallback pOnPlayTourClicked) {
  if (_claimable) _claimable->SetIdAndGroup(pTourInfo.id, TourGroup());
  _onPlayTourClicked = std::move(pOnPlayTourClicked);
  tourInfo_ = pTourInfo;
  _playedStages = pPlayedStages;
  competition::SetText(titleTextField, competition::Text(pTourInfo.titleKey));
  competition::SetText(descriptionTextField, competition::Text(pTourInfo.descriptionKey));
  // The server clock, or the device's when that is not available, sets the starting point only;
  // from there Update counts down by frame time.
  _secondsLeft = tours::SecondsLeft(pTourInfo, IServerTimeSystem::NowOrDeviceClock());
  UpdateTimer();
  ticking_ = true;
  // Measured only once, while the value is still negative. Later uses keep it, because after
  // opening the layout's preferred height includes the encounters too.
  if (closedHeight_ < 0.f) closedHeight_ = layout ? layout->PreferredHeight() : 0.f;

  engine::Ref<P_TourEntry> self(this);
  const uint64_t generation = PoolGeneration();
  ObjectPool::Get<UC_LoadAsset>()
      ->LoadAsset<P_TourEncounterEntry>(kTourBundle, kEncounterEntry, LoadingAssetType::Synchronous)
      .OnSuccess([self, generation](const std::shared_ptr<P_TourEncounterEntry>& prefab) {
        if (!self || !self->IsServing(generation)) return;
        // SetInfo may run twice on the same entry: the earlier encounters go back before their
        // pool is replaced, or they would stay in the container.
        if (self->_entryPool) self->_entryPool->RecycleAllInstances();
        self->_entryPool = ObjectPool::Get<PrefabPoolHelper<P_TourEncounterEntry>>();
        self->_entryPool->RegisterPrefab(prefab.get());
        self->_entryPool->SetCapacity(self->tourInfo_.encounters.size());
        float height = 0.f;
        int index = 0;
        for (const Server::TourEncounter& encounter : self->tourInfo_.encounters) {
          P_TourEncounterEntry* entry =
              self->_entryPool->GetNewInstance(self->encounterContainer.Get(), false);
          if (!entry) break;
          // Combines tour and difficulty to tell the buttons of different encounters apart: tour
          // "t1" at difficulty 2 gives "TourPlay_t1_2".
          const std::string tag =
              self->tourInfo_.id + "_" + std::to_string(static_cast<int32_t>(encounter.difficulty));
          entry->GetGameObject().SetName("Encounter" + std::to_string(index++));
          if (entry->playButton) entry->playButton->GetGameObject().SetName("TourPlay_" + tag);
          if (entry->restartButton) {
            entry->restartButton->GetGameObject().SetName("TourRestart_" + tag);
          }
          entry->SetInfo(self->tourInfo_.id, encounter, self->_playedStages,
                         self->_onPlayTourClicked);
          // Read after SetInfo, once the texts are in place. Two encounters of height 90 give an
          // openHeight_ of 180.
          height += entry->GetHeight();
        }
        self->openHeight_ = height;
        // Reapplies the current state with the height now known, so the result is right whether
        // the template arrives before or after the panel's own SetOpenedState.
        self->SetOpenedState(self->open_, true);
      })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);

  ObjectPool::Get<UC_LoadAsset>()
      ->LoadAsset<engine::SpriteAsset>(kTourImages, pTourInfo.imageId,
                                       LoadingAssetType::Synchronous)
      .OnSuccess([self, generation](const std::shared_ptr<engine::SpriteAsset>& sprite) {
        if (!self || !self->IsServing(generation) || !self->image || !sprite) return;
        self->image->SetSprite(sprite->SpriteIn(kTourImages));
      })
      .OnFail([id = pTourInfo.imageId](const ZqError& error) {
        LoggerUtil::LogError(LoggerTags::Default, "The tour image {0} did not load: {1}", id,
                             error.ToString());
      });
}

const std::vector<engine::Ref<P_TourEncounterEntry>>& P_TourEntry::Encounters() const {
  // A static empty list gives the returned reference something to refer to when there is no pool.
  static const std::vector<engine::Ref<P_TourEncounterEntry>> none;
  return _entryPool ? _entryPool->GetAllInstances() : none;
}

// Safe to repeat with the same value, as the height is computed afresh and not added to the
// current one. With a closed height of 120 and an openHeight_ of 180 the entry is 300 high open
// and 120 closed.
void P_TourEntry::SetOpenedState(bool pOpen, bool /*pInstant*/) {
  open_ = pOpen;
  if (encounterContainer) encounterContainer->SetActive(pOpen);
  if (pOpen) {
    for (const engine::Ref<P_TourEncounterEntry>& encounter : Encounters()) {
      if (encounter) encounter->RefreshClaimable();
    }
  }
  // closedHeight_ is negative until SetInfo measures it, hence the floor at zero.
  if (layout) layout->SetPreferredHeight(std::max(0.f, closedHeight_) + (pOpen ? openHeight_ : 0));
}

std::string P_TourEntry::TimerText() const {
  const tours::TourText text = tours::TimerText(_secondsLeft);
  return competition::Text(text.key, text.vars);
}

void P_TourEntry::UpdateTimer() {
  competition::SetText(timerTextField, TimerText());
}

void P_TourEntry::Update() {
  if (!ticking_) return;
  _secondsLeft -= engine::Time::DeltaTime();
  UpdateTimer();
}

void P_TourEntry::OnRecycled() {
  PoolableComponent::OnRecycled();
  ticking_ = false;
  tourInfo_ = {};
  if (_claimable) _claimable->Clear();
  if (_entryPool) _entryPool->RecycleAllInstances();
  _entryPool.reset();
  OnTourSelected = nullptr;
  open_ = false;
  openHeight_ = 0.f;
  // Restores the folded height, as the next use keeps the stored closedHeight_ and does not
  // measure the layout again.
  if (layout && closedHeight_ >= 0.f) layout->SetPreferredHeight(closedHeight_);
  if (image) image->SetSprite({});
}

// --- P_TourPanel

void P_TourPanel::Awake() {
  AUiPresenter::Awake();
  if (backButton) backButton->AddListener(ButtonListener::Bind(this, &P_TourPanel::OnBackClicked));
}

// The flags are reset before SetupTours because its tours reply runs the end check itself.
// refreshed_ allows one server refresh per showing.
void P_TourPanel::Show(std::shared_ptr<TourPanelParams> parameters) {
  AUiPresenter::Show(std::move(parameters));
  ++showing_;
  competition::TrackScreen("Giras");
  checking_ = true;
  refreshed_ = false;
  refreshPending_ = false;
  SetupTours();
}

void P_TourPanel::SetupTours() {
  // Numbers this round of loading. A refresh starts another round, and replies of the earlier one
  // then fail the check in current.
  const uint64_t setup = ++setups_;
  _realTimeToEndTours.clear();
  _realTimeToEndTours.reserve(5);
  _tours.reset();
  _playedStages.reset();
  templateLoaded_ = false;
  _entryPool = ObjectPool::Get<PrefabPoolHelper<P_TourEntry>>();
  engine::Ref<P_TourPanel> self(this);
  auto current = [self, setup] { return self && self->IsShown() && self->setups_ == setup; };

  ObjectPool::Get<UC_GetTour>()
      ->GetAllTours()
      .OnSuccess([self, current](const std::vector<Server::Tour>& tours) {
        if (!current()) return;
        // Tours that cannot be listed are dropped before the end times are computed, so
        // _realTimeToEndTours and _tours match index by index; OnPlayTourClicked relies on that.
        std::vector<Server::Tour> listed;
        for (const Server::Tour& tour : tours) {
          const std::string why = tours::Unlistable(tour);
          if (!why.empty()) {
            LoggerUtil::LogError(LoggerTags::Default, "A tour is left out of the list: {0}", why);
            continue;
          }
          listed.push_back(tour);
        }
        for (const Server::Tour& tour : listed) {
          self->_realTimeToEndTours.push_back(ToursUtils::CalculateEndTimeInApplicationTime(
              tour.startTime, tour.durationInSeconds));
        }
        self->_tours = std::move(listed);
        // Runs before TrySetup, so that a list with an ended tour sets refreshPending_ and is not
        // built only to be thrown away.
        self->CheckToursAreStillAvailables();
        // Checked again because the refresh may have begun a new round during the call above.
        if (current()) self->TrySetup();
      })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
  ObjectPool::Get<UC_GetToursState>()
      ->GetToursState()
      .OnSuccess([self, current](const std::shared_ptr<std::vector<Server::TourFullId>>& played) {
        if (!current()) return;
        // A null list means no stage has been played; the optional must still be set, or TrySetup
        // would wait forever.
        self->_playedStages = played ? *played : std::vector<Server::TourFullId>{};
        self->TrySetup();
      })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
  ObjectPool::Get<UC_LoadAsset>()
      ->LoadAsset<P_TourEntry>(kTourBundle, kTourEntry, LoadingAssetType::Synchronous)
      .OnSuccess([self, current](const std::shared_ptr<P_TourEntry>& prefab) {
        if (!current() || !self->_entryPool) return;
        self->_entryPool->RegisterPrefab(prefab.get());
        self->templateLoaded_ = true;
        self->TrySetup();
      })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
}

// Called by each of the three loads in whatever order they finish; only the call that finds
// everything present builds the list.
void P_TourPanel::TrySetup() {
  // A list about to be replaced by the server's is not built.
  if (refreshPending_ || !_tours || !_playedStages || !templateLoaded_ || !_entryPool) return;
  // Entries already built mean that this round is done, so a further call cannot add them twice.
  if (!_entryPool->GetAllInstances().empty()) return;
  _entryPool->SetCapacity(_tours->size());
  const std::string lastPlayed = ToursState()->GetLastPlayedTour();
  engine::Ref<P_TourPanel> self(this);
  int index = 0;
  for (const Server::Tour& tour : *_tours) {
    P_TourEntry* entry = _entryPool->GetNewInstance(tourContainer.Get(), false);
    if (!entry) break;
    entry->GetGameObject().SetName("Tour" + std::to_string(index++));
    if (entry->tourButton) entry->tourButton->GetGameObject().SetName("TourButton_" + tour.id);
    entry->SetInfo(tour, *_playedStages, nullptr, [self](const TourToPlayData& data) {
      if (self) self->OnPlayTourClicked(data);
    });
    const bool open = !lastPlayed.empty() && tour.id == lastPlayed;
    // Set after SetInfo, whose work supplies the closed height, and without calling
    // OnTourSelected, so _currentTourSelected is set by hand below.
    entry->SetOpenedState(open, true);
    entry->OnTourSelected = [self](P_TourEntry* selected) {
      if (self) self->OnTourSelectedHandler(selected);
    };
    if (open) _currentTourSelected = entry;
  }
  LoggerUtil::Log(LoggerTags::Default, "Tours listed: {0}", _tours->size());
  AnimateOnDataLoaded();
  // The remembered tour opens once: it is forgotten after use, and playing a stage sets it again.
  ToursState()->SetLastPlayedTour("");
}

void P_TourPanel::Update() {
  if (checking_ && IsShown()) CheckToursAreStillAvailables();
}

// Compares end times with the application's running clock, the same scale in which they were
// computed. The first ended tour settles the matter: it stops the per-frame check and asks for a
// new list at most once.
void P_TourPanel::CheckToursAreStillAvailables() {
  const double now = engine::Time::RealtimeSinceStartupAsDouble();
  for (double end : _realTimeToEndTours) {
    if (end >= now) continue;
    checking_ = false;
    if (refreshed_) {
      // The server's own list still holds an ended tour: asking again would only repeat it.
      LoggerUtil::LogWarning(LoggerTags::Default, "The tours on offer still hold an ended tour");
      return;
    }
    refreshed_ = true;
    // Keeps TrySetup from building the outdated list while the request runs.
    refreshPending_ = true;
    LoggerUtil::Log(LoggerTags::Default, "A tour has ended: asking for the tours on offer");
    engine::Ref<P_TourPanel> self(this);
    const uint64_t showing = showing_;
    ObjectPool::Get<UC_UpdateAvailableToursFromServer>()
        ->UpdateAvailableToursFromServer()
        .OnSuccess([self, showing] {
          if (self) self->OnToursUpdatedFromServer(showing);
        });
    return;
  }
}

// A reply for an earlier showing is ignored, as showing_ changes on each Show and on recycling.
void P_TourPanel::OnToursUpdatedFromServer(uint64_t showing) {
  if (!IsShown() || showing != showing_) return;
  refreshPending_ = false;
  // Must come before SetupTours, which takes a new pool without recycling the entries of the old
  // one.
  ClearTours();
  SetupTours();
  if (UIManager* ui = competition::Ui()) ui->HideWaitingToServerScreen();
}

void P_TourPanel::OnPlayTourClicked(const TourToPlayData& data) {
  UIManager* ui = competition::Ui();
  if (!IsShown()) {
    // The encounter disabled input before the claim; with the panel gone, no next screen would
    // enable it again.
    if (ui) ui->EnableInput();
    return;
  }
  const std::string json = tours::StageJson(data.tourFullId);
  ToursState()->SetLastPlayedTour(data.tourFullId.id);
  // Stays 0 when the tour is no longer in the list.
  double end = 0;
  if (_tours) {
    for (size_t i = 0; i < _tours->size() && i < _realTimeToEndTours.size(); ++i) {
      if ((*_tours)[i].id == data.tourFullId.id) {
        end = _realTimeToEndTours[i];
        break;
      }
    }
  }
  auto params = ObjectPool::Get<OpponentSelectionPanelParams>();
  params->MatchExtraData = json;
  params->RealTimeToEndTour = end;
  params->MatchType = Server::EMatchType::TOUR;
  params->EnergyCost = data.energyCost;
  params->ShouldEnableInputOnShowContent = true;
  LoggerUtil::Log(LoggerTags::Default, "Tour stage to play: {0}", json);
  if (ui) ui->Show(params);
  Close();
}

void P_TourPanel::OnTourSelectedHandler(P_TourEntry* entry) {
  // Keeps at most one tour open. Tapping the open tour again only folds it, since the entry has
  // already toggled itself; it remains the current one.
  if (_currentTourSelected && entry && _currentTourSelected.Get() != entry &&
      _currentTourSelected->TourInfo().id != entry->TourInfo().id) {
    _currentTourSelected->SetOpenedState(false, false);
  }
  _currentTourSelected = entry;
}

void P_TourPanel::OnBackClicked() {
  if (!IsShown()) return;
  competition::Play(Sound::CancelExit);
  if (UIManager* ui = competition::Ui()) ui->Show(ObjectPool::Get<CompetitionPanelParams>());
  // Leaving by the back button forgets the last played tour, so the next visit starts with the
  // tours folded.
  ToursState()->SetLastPlayedTour("");
  Close();
}

void P_TourPanel::Close() {
  checking_ = false;
  AUiPresenter::Close();
}

const std::vector<engine::Ref<P_TourEntry>>& P_TourPanel::Entries() const {
  static const std::vector<engine::Ref<P_TourEntry>> none;
  return _entryPool ? _entryPool->GetAllInstances() : none;
}

// Returns the panel to the state before loading; the emptied optionals and templateLoaded_ make
// TrySetup wait for fresh data.
void P_TourPanel::ClearTours() {
  if (_entryPool) _entryPool->RecycleAllInstances();
  _entryPool.reset();
  _currentTourSelected = nullptr;
  _realTimeToEndTours.clear();
  _tours.reset();
  _playedStages.reset();
  templateLoaded_ = false;
}

void P_TourPanel::OnRecycled() {
  AUiPresenter::OnRecycled();
  // Invalidates a refresh still under way, whose reply could otherwise reach the panel in its next
  // use.
  ++showing_;
  checking_ = false;
  refreshPending_ = false;
  ClearTours();
}

}  // namespace zq
