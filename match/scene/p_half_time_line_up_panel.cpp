/*
 * Runs the half-time panel around a pooled line-up editor. Show loads the editor once, sets it up
 * for the current match, wires the buttons and subscribes to the substitution count, which is kept
 * for the label and for the stats panel. From there the player either resumes the match or moves
 * on to the stats panel with a freshly read line-up; both ways go through Close, which undoes the
 * subscription and the listeners. Callbacks that can arrive late check that the panel still
 * exists.
 */
#include "match/scene/p_half_time_line_up_panel.h"

#include "analytics/tracking/i_send_screen_tracking_event_command.h"
#include "backend/assets/uc_load_asset.h"
#include "backend/competitions/r_tours.h"
#include "economy/lineup/uc_get_line_up.h"
#include "frame/audio/i_audio.h"
#include "frame/localization/i_localization_manager.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "match/scene/half_time_stats_panel_params.h"
#include "match/scene/match_audio.h"
#include "platform/engine/game_object.h"
#include "ui/manager/general_utils.h"
#include "ui/manager/ui_manager.h"

namespace zq {

namespace {

// Gives null both when there is no scene container and when the type is not registered in it, so
// callers test one result.
template <class T>
std::shared_ptr<T> FromScene() {
  di::Container* scene = Containers::Scene();
  return scene != nullptr ? scene->TryResolve<T>() : nullptr;
}

}  // namespace

void P_HalfTimeLineUpPanel::Show(std::shared_ptr<HalfTimeLineUpPanelParams> parameters) {
  // The argument is moved away here; from this point the parameters are read through Params().
  AUiPresenter::Show(std::move(parameters));
  HalfTimeLineUpPanelParams* params = Params();
  if (params == nullptr) return;
  engine::Ref<P_HalfTimeLineUpPanel> self(this);
  // The editor: made under its container on the first showing, set up again on every later one.
  if (P_LineUpPrefabInstantiator* editor = Editor()) {
    SetupLineUpPrefab(*editor);
  } else if (!loadingEditor_) {
    // Keeps a second Show from starting another load while the first is pending. Both outcomes
    // clear it, so a failed load is tried again on the next showing.
    loadingEditor_ = true;
    ObjectPool::Get<UC_LoadAsset>()
        ->LoadAsset<P_LineUpPrefabInstantiator>("ui_half_time", kEditorAsset,
                                                LoadingAssetType::Synchronous)
        .OnSuccess([self](const std::shared_ptr<P_LineUpPrefabInstantiator>& prefab) {
          if (!self) return;
          self->loadingEditor_ = false;
          engine::GameObject* parent = self->_prefabInstantiatorContainer
                                           ? self->_prefabInstantiatorContainer.Get()
                                           : &self->GetGameObject();
          // A null prefab and a failed instance both end as a null editor, which the check below
          // reports.
          P_LineUpPrefabInstantiator* editor =
              prefab ? ObjectPool::Get<P_LineUpPrefabInstantiator>(*prefab, parent, false)
                     : nullptr;
          if (editor == nullptr) {
            GeneralUtils::DefaultFatalErrorHandler(
                ZqError(ZqErrorCode::AssetNotFoundInBundle,
                        "The half-time line-up editor could not be made"));
            return;
          }
          self->editor_ = editor;
          // The generation is kept with the pointer, because the pool can take the editor back and
          // hand the same object out again.
          self->editorGeneration_ = editor->PoolGeneration();
          // If the panel was closed during the load, the editor is only kept; the next Show sets
          // it up with that showing's parameters.
          if (self->IsShown()) self->SetupLineUpPrefab(*editor);
        })
        .OnFail([self](const ZqError& error) {
          if (self) self->loadingEditor_ = false;
          GeneralUtils::DefaultFatalErrorHandler(error);
        });
  }
  if (_playButton) {
    // Cleared first, since Show can run again on the same panel and a second listener would make
    // one press act twice.
    _playButton->RemoveListeners();
    _playButton->AddListener(base::Callback<void()>([self] {
      if (self) self->OnPlayButton();
    }));
  }
  if (_statsButton) {
    _statsButton->RemoveListeners();
    _statsButton->AddListener(base::Callback<void()>([self] {
      if (self) self->OpenStatsPanel();
    }));
  }
  SetAvailableSubstitutionsText(params->AvailableSubstitutions, params->MaxSubstitutions);
  if (_matchScore) _matchScore->Setup(params->Status);
  SubscribeToEvents();
  if (auto tracking = Containers::TryResolve<ISendScreenTrackingEventCommand>()) {
    tracking->Execute("Partido_Sustituciones", "");
  }
}

// Returns the editor only while it is still in the use this panel obtained it for; otherwise null,
// which makes Show load a new one.
P_LineUpPrefabInstantiator* P_HalfTimeLineUpPanel::Editor() const {
  return editor_ && editor_->IsServing(editorGeneration_) ? editor_.Get() : nullptr;
}

void P_HalfTimeLineUpPanel::SetupLineUpPrefab(P_LineUpPrefabInstantiator& editor) {
  HalfTimeLineUpPanelParams* params = Params();
  if (params == nullptr) return;
  // Stays null for a match outside a league. An id that is not known is logged and the editor is
  // set up without a league.
  std::shared_ptr<LeagueEntity> league;
  const std::string leagueId = LeagueId();
  if (!leagueId.empty()) {
    if (auto leagues = Containers::TryResolve<IR_Leagues>())
      league = leagues->GetLeagueEntity(leagueId);
    if (!league) {
      LoggerUtil::LogError(LoggerTags::Default,
                           "Half time: league {0} is not known, the line-up shown without it",
                           leagueId);
    }
  }
  engine::Ref<P_HalfTimeLineUpPanel> self(this);
  editor.Setup(
      [self] {
        if (self) self->OnSetupComplete();
      },
      PowerNumbersConfig(true, false, false, false), params->OpponentLineUp, false, league);
}

// An empty string means that the match carries no league data; SetupLineUpPrefab and
// OpenStatsPanel branch on that.
std::string P_HalfTimeLineUpPanel::LeagueId() const {
  HalfTimeLineUpPanelParams* params = Params();
  return params != nullptr && params->LeagueMatchExtraData
             ? params->LeagueMatchExtraData->LeagueState.id
             : std::string();
}

const std::string& P_HalfTimeLineUpPanel::AvailableSubstitutionsText() const {
  // The method returns a reference, so the empty case needs a string that outlives the call.
  static const std::string kNone;
  return _availableSubstitutionsText ? _availableSubstitutionsText->Text() : kNone;
}

void P_HalfTimeLineUpPanel::SetAvailableSubstitutionsText(int32_t available, int32_t maximum) {
  // Stored before the label check, so OpenStatsPanel passes on the right counts even when the
  // panel has no label.
  _availableSubstitutions = available;
  _maxSubstitutions = maximum;
  if (!_availableSubstitutionsText) return;
  // Plain text such as "2/3" for 2 of 3 left, kept when no localization manager is registered.
  std::string text = std::to_string(available) + "/" + std::to_string(maximum);
  if (UniqueInstanceLocator::HasBuilder<ILocalizationManager>()) {
    text = UniqueInstanceLocator::GetRegisteredClass<ILocalizationManager>()->GetText(
        "available_substitutions",
        {{"current", std::to_string(available)}, {"max", std::to_string(maximum)}});
  }
  _availableSubstitutionsText->SetText(text);
}

// The event carries just the remaining count. The maximum comes from the parameters or, when there
// are none, from the last value stored.
void P_HalfTimeLineUpPanel::OnAvailableSubstitutionsUpdated(int available) {
  HalfTimeLineUpPanelParams* params = Params();
  LoggerUtil::Log(LoggerTags::Default, "Half time: {0} of {1} substitutions left", available,
                  params != nullptr ? params->MaxSubstitutions : _maxSubstitutions);
  SetAvailableSubstitutionsText(available,
                                params != nullptr ? params->MaxSubstitutions : _maxSubstitutions);
}

void P_HalfTimeLineUpPanel::SubscribeToEvents() {
  if (subscribed_) return;
  subscription_ = FromScene<IUC_AvailableSubstitutionsSubscription>();
  // Leaves subscribed_ false when the scene offers no such service, so a later Show tries again.
  if (!subscription_) return;
  subscription_->Subscribe(IUC_AvailableSubstitutionsSubscription::Handler::Bind(
      this, &P_HalfTimeLineUpPanel::OnAvailableSubstitutionsUpdated));
  subscribed_ = true;
}

// Binds the same object and method as SubscribeToEvents, which identifies the handler to remove.
// The flag makes a repeated call harmless.
void P_HalfTimeLineUpPanel::UnsubscribeToEvents() {
  if (!subscribed_) return;
  subscribed_ = false;
  if (subscription_) {
    subscription_->Unsubscribe(IUC_AvailableSubstitutionsSubscription::Handler::Bind(
        this, &P_HalfTimeLineUpPanel::OnAvailableSubstitutionsUpdated));
  }
  subscription_.reset();
}

void P_HalfTimeLineUpPanel::OnPlayButton() {
  MatchAudio::PlaySound(Sound::Button);
  HalfTimeLineUpPanelParams* params = Params();
  // Copied out of the parameters, so the function stays alive while it runs even if the call
  // replaces them. The match is resumed before the panel closes.
  std::function<void()> resume = params != nullptr ? params->OnResumeGame : nullptr;
  if (resume) resume();
  Close();
}

void P_HalfTimeLineUpPanel::OpenStatsPanel() {
  MatchAudio::PlaySound(Sound::Button);
  HalfTimeLineUpPanelParams* params = Params();
  if (params == nullptr) return;
  // The line-up read anew, so that the stats panel shows the substitutions made here.
  engine::Ref<P_HalfTimeLineUpPanel> self(this);
  // The active line-up arrives asynchronously. By then the panel may have been recycled and shown
  // for another match, and the generation check drops such a late answer.
  const uint64_t generation = PoolGeneration();
  auto open = [self, generation](std::shared_ptr<LineUp> lineUp) {
    if (!self || !self->IsServing(generation)) return;
    HalfTimeLineUpPanelParams* p = self->Params();
    if (p == nullptr) return;
    auto stats = ObjectPool::Get<HalfTimeStatsPanelParams>();
    // A null line-up falls back to the one the panel was opened with. The substitution counts are
    // the latest stored ones, not those in the parameters.
    stats->SetUp(lineUp ? std::move(lineUp) : p->PlayerLineUp, p->OpponentLineUp,
                 self->_availableSubstitutions, self->_maxSubstitutions, p->Status, p->OnResumeGame,
                 false, p->LeagueMatchExtraData);
    // The stats parameters are filled before this, while the panel's own are still in use; the
    // panel then closes before the next one is shown.
    self->Close();
    if (auto* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>()) ui->Show(stats);
  };
  const std::string league = LeagueId();
  if (!league.empty()) {
    // The league line-up is returned directly, so this path opens the stats panel within the
    // button press.
    open(ObjectPool::Get<UC_GetLineUp>()->GetLeagueLineUp(league));
    return;
  }
  ObjectPool::Get<UC_GetLineUp>()
      ->GetActiveLineUpAsync()
      .OnSuccess([open](const std::shared_ptr<LineUp>& lineUp) { open(lineUp); })
      .OnFail([open](const ZqError& error) {
        // A failed read is logged and the stats panel still opens with the original line-up, so
        // the button does not go dead.
        GeneralUtils::DefaultErrorLogger(error);
        open(nullptr);
      });
}

void P_HalfTimeLineUpPanel::Close() {
  AUiPresenter::Close();
  UnsubscribeToEvents();
  // The editor is told to close but kept, so the next Show can reuse it without loading.
  if (P_LineUpPrefabInstantiator* editor = Editor()) editor->OnClose();
  if (_playButton) _playButton->RemoveListeners();
  if (_statsButton) _statsButton->RemoveListeners();
}

// The editor stays with the parked panel: a later showing sets it up again.
void P_HalfTimeLineUpPanel::OnRecycled() {
  AUiPresenter::OnRecycled();
  // A panel that was closed before being recycled reaches the editor's OnClose a second time here,
  // so that method has to bear repeated calls.
  if (P_LineUpPrefabInstantiator* editor = Editor()) editor->OnClose();
}

}  // namespace zq
