/*
 * Takes a match from its loaded input to the reply that ends it: builds the field, plays two
 * halves with half-time between them, sends the result and leaves for Home. Start-up is a chain of
 * callbacks from Initialize through BuildField and SetupScene to OnElementSetupComplete, which
 * starts the first half. Each half is simulated in full by SetupMatchTime and only then shown by a
 * new MatchManager, whose end callback leads to half-time or to the end call. One random generator
 * in _matchInput serves both steps, so their order matters to a replay.
 */
#include "match/scene/p_game_scene.h"

#include "analytics/tracking/i_send_interaction_event_command.h"
#include "analytics/tracking/i_send_screen_tracking_event_command.h"
#include "backend/assets/uc_load_asset.h"
#include "economy/currencies/uc_modify_currency.h"
#include "economy/lineup/uc_get_line_up.h"
#include "economy/lineup/uc_restore_player_line_ups.h"
#include "economy/match/uc_end_match.h"
#include "economy/match/uc_half_time.h"
#include "frame/audio/i_audio.h"
#include "frame/localization/i_localization_manager.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "frame/scenes/i_scene_loader.h"
#include "frame/storage/uc_player_prefs.h"
#include "match/engine/simulation/predefined_match_plays.h"
#include "match/engine/simulation/uc_match_runtime.h"
#include "match/scene/half_time_stats_panel_params.h"
#include "match/scene/match_audio.h"
#include "match/scene/p_gameplay_ball.h"
#include "match/scene/p_gameplay_camera.h"
#include "match/scene/p_gameplay_introduction.h"
#include "match/scene/p_goal_feedback.h"
#include "match/scene/p_half_time_line_up_panel.h"
#include "match/scene/p_half_time_stats_panel.h"
#include "match/scene/p_match_result_panel.h"
#include "match/scene/p_match_score.h"
#include "match/scene/p_match_stats.h"
#include "match/scene/p_speed_up_button.h"
#include "match/scene/p_team_manager.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/template.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/rect_transform.h"
#include "records/record.h"
#include "ui/buttons/common_button.h"
#include "ui/manager/general_utils.h"
#include "ui/manager/ui_manager.h"
#include "ui/presenters/generic_popup_params.h"

namespace zq {

namespace {

// Where the views sit in the "GameplayField" template.
constexpr const char* kField = "Camera/Content/Zoom/Field";

// A null root, a wrong path and a missing component all give null, so InstantiateField can look
// everything up first and check once at the end.
template <class T>
T* Find(engine::GameObject* root, const std::string& path) {
  engine::GameObject* o = root != nullptr ? root->Find(path) : nullptr;
  return o != nullptr ? o->GetComponent<T>() : nullptr;
}

// May be null; MatchManager then runs without pause and resume signals and fires none.
std::shared_ptr<di::SignalBus> SceneBus() {
  di::Container* scene = Containers::Scene();
  return scene != nullptr ? scene->TryResolve<di::SignalBus>() : nullptr;
}

// Without a localization manager the key itself is shown.
std::string Text(const std::string& key) {
  if (!UniqueInstanceLocator::HasBuilder<ILocalizationManager>()) return key;
  return UniqueInstanceLocator::GetRegisteredClass<ILocalizationManager>()->GetText(key);
}

}  // namespace

void P_GameScene::Initialize(std::function<void()> pOnComplete) {
  ASceneScript::Initialize(std::move(pOnComplete));
  setup_.Setup();
  if (UniqueInstanceLocator::HasBuilder<ISceneLoader>()) {
    if (auto info = UniqueInstanceLocator::GetRegisteredClass<ISceneLoader>()
                        ->GetSceneParams<std::shared_ptr<MatchGameplayInfo>>()) {
      _matchGameplayInfo = *info;
    }
  }
  // The line-ups and the generator are used without further checks from here on, so a match
  // lacking one of them stops before the field is built.
  if (!_matchGameplayInfo || !_matchGameplayInfo->MatchInput.playerLineUp ||
      !_matchGameplayInfo->MatchInput.opponentLineUp || !_matchGameplayInfo->MatchInput.random) {
    GeneralUtils::DefaultFatalErrorHandler(
        ZqError(ZqErrorCode::Unknown, "The Gameplay scene was loaded without a match"));
    return;
  }
  _matchInput = _matchGameplayInfo->MatchInput;
  if (_matchGameplayInfo->ExtraData.MatchType == Server::EMatchType::LEAGUE) {
    auto league =
        Server::ParseJsonText<Server::LeagueMatchExtraData>(_matchGameplayInfo->ExtraData.RawData);
    if (league) {
      _leagueMatchExtraData = *league;
    } else {
      // The match goes on after this. _leagueMatchExtraData stays empty, so the later steps that
      // test it take the path of a match without league data.
      LoggerUtil::LogError(LoggerTags::Default, "League match data cannot be read: {0}",
                           league.Error().ToString());
    }
  }
  BuildField();
}

void P_GameScene::SetupScene() {
  // The stats panel's substitutions button opens the substitutions panel with its own data.
  P_HalfTimeStatsPanel::SetSubstitutionsOpener([](const HalfTimeStatsPanelParams& stats) {
    auto params = ObjectPool::Get<HalfTimeLineUpPanelParams>();
    params->Setup(stats.PlayerLineUp, stats.OpponentLineUp, stats.AvailableSubstitutions,
                  stats.MaxSubstitutions, stats.Status, stats.OnResumeGame,
                  stats.LeagueMatchExtraData);
    if (auto* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>()) ui->Show(params);
  });

  const std::string& playerName = _matchInput.playerStats.smallProfile.name;
  const std::string& opponentName = _matchInput.opponentStats.smallProfile.name;
  matchStats->Setup(_matchInput.playerLineUp, _matchInput.opponentLineUp,
                    _matchInput.initialState.fieldArea);
  matchScore->Setup(playerName, opponentName);
  introduction->Setup(playerName, opponentName, animationParams);
  gameplayCamera->Setup(EFieldAreas::MIDFIELD, animationParams);

  // Counts the two teams and the stored preferences. It is set before either team's Setup, so a
  // team that completes inside that call is still counted.
  _elementsToSetup = 3;
  engine::Ref<P_GameScene> self(this);
  auto done = [self] {
    if (self) self->OnElementSetupComplete();
  };
  playerTeam->OnSetupComplete.Add(base::Callback<void()>(done));
  opponentTeam->OnSetupComplete.Add(base::Callback<void()>(done));
  playerTeam->Setup(_matchInput.playerLineUp, _matchInput.random.get(), &gamePlayFieldNumbers,
                    animationParams);
  // The opponent team shows the adjusted line-up, while the simulation keeps reading the one in
  // _matchInput.
  opponentTeam->Setup(GetOpponentLineUpForVisualStatsOnly(), _matchInput.random.get(),
                      &gamePlayFieldNumbers, animationParams);
  if (goalFeedback) goalFeedback->Setup();
  if (faultFeedback) faultFeedback->Setup();
  ball->Setup(gamePlayFieldNumbers.MidfieldPosition, _matchInput.random.get());

  // Requested after every view has been set up: the count cannot reach zero before this answer, so
  // the first half never starts on a ball or feedback view that is not ready.
  ObjectPool::Get<UC_PlayerPrefs>()->GetGameplayPreferences().OnSuccess(
      [self](const GameplayPreferences& preferences) {
        if (!self) return;
        self->_playerPreferences.GameSpeed = preferences.GameSpeed;
        self->OnElementSetupComplete();
      });
  if (auto tracking = Containers::TryResolve<ISendScreenTrackingEventCommand>()) {
    tracking->Execute(_matchGameplayInfo->ExtraData.MatchType == Server::EMatchType::LEAGUE
                          ? "JugarPartido"
                          : "Partido",
                      "");
  }
}

void P_GameScene::BuildField() {
  // The three assets may arrive at once (their bundle already open) or later: the scene goes on
  // when the last of them has arrived.
  auto pending = std::make_shared<int>(3);
  engine::Ref<P_GameScene> self(this);
  auto loaded = [self, pending] {
    // The callbacks share the counter, which goes 3, 2, 1, 0 in whatever order the assets arrive.
    // It does not depend on the scene, which is tested only for the last step.
    if (--*pending == 0 && self) self->OnFieldAssetsLoaded();
  };
  // A failed asset goes to the fatal handler and never calls loaded, so the counter stays above
  // zero and the field is not built.
  auto fail = [](const ZqError& error) { GeneralUtils::DefaultFatalErrorHandler(error); };
  ObjectPool::Get<UC_LoadAsset>()
      ->LoadAsset<GameplayAnimationParams>(kBundle, "GameplayAnimationParams",
                                           LoadingAssetType::Synchronous)
      .OnSuccess([self, loaded](const std::shared_ptr<GameplayAnimationParams>& params) {
        if (self) self->animationParams = params;
        loaded();
      })
      .OnFail(fail);
  ObjectPool::Get<UC_LoadAsset>()
      ->LoadAsset<ExtendedMatchGenerator>(kBundle, "ExtendedMatchGenerator",
                                          LoadingAssetType::Synchronous)
      .OnSuccess([self, loaded](const std::shared_ptr<ExtendedMatchGenerator>& generator) {
        if (self) self->extendedMatchGenerator = generator;
        loaded();
      })
      .OnFail(fail);
  ObjectPool::Get<UC_LoadAsset>()
      ->LoadAsset<engine::Template>(kBundle, "GameplayField", LoadingAssetType::Synchronous)
      .OnSuccess([self, loaded](const std::shared_ptr<engine::Template>& field) {
        if (self) self->fieldTemplate_ = field;
        loaded();
      })
      .OnFail(fail);
}

void P_GameScene::OnFieldAssetsLoaded() {
  // InstantiateField stands last because it dereferences the template; the earlier tests keep it
  // from running on a null one.
  if (!animationParams || !extendedMatchGenerator || !fieldTemplate_ || !InstantiateField()) {
    GeneralUtils::DefaultFatalErrorHandler(
        ZqError(ZqErrorCode::Unknown, "The match field template lacks one of its views"));
    return;
  }
  SetupScene();
}

// Finds the views by their paths in the template, so renaming an object there means changing its
// path here. On false the scene must not go on, since SetupScene uses the required views
// unchecked.
bool P_GameScene::InstantiateField() {
  engine::RectTransform* canvasRect = engine::CreateUiObject("GameplayCanvas", &GetGameObject());
  // Anchors at opposite corners with a zero size delta stretch the canvas over its whole parent.
  canvasRect->SetAnchors({0.f, 0.f}, {1.f, 1.f});
  canvasRect->SetSizeDelta({0.f, 0.f});
  auto* canvas = canvasRect->GetGameObject().AddComponent<engine::Canvas>();
  canvas->SetReferenceResolution({1080.f, 1920.f});
  engine::GameObject* root = engine::Instantiate(*fieldTemplate_, &canvasRect->GetGameObject());
  if (root == nullptr) return false;
  const std::string f = kField;
  playerTeam = Find<P_TeamManager>(root, f + "/PlayerTeam");
  opponentTeam = Find<P_TeamManager>(root, f + "/OpponentTeam");
  ball = Find<P_GameplayBall>(root, f + "/Ball");
  gameplayCamera = Find<P_GameplayCamera>(root, "Camera");
  matchScore = Find<P_MatchScore>(root, "Hud/ScoreBoard");
  matchStats = Find<P_MatchStats>(root, "Hud/StatDuel");
  speedButton = Find<P_SpeedUpButton>(root, "Hud/SpeedUpButton");
  skipButton = Find<CommonButton>(root, "Hud/SkipButton");
  introduction = Find<P_GameplayIntroduction>(root, "Introduction");
  goalFeedback = Find<P_GoalFeedback>(root, "GoalFeedback");
  faultFeedback = Find<P_GoalFeedback>(root, "FaultFeedback");
  engine::GameObject* fieldObject = root->Find(f);
  // The two feedback views are left out of this test: a template may lack them, and SetupScene
  // checks each before use.
  if (fieldObject == nullptr || !playerTeam || !opponentTeam || !ball || !gameplayCamera ||
      !matchScore || !matchStats || !speedButton || !skipButton || !introduction) {
    return false;
  }
  // Must be filled before SetupScene, which hands its address to both teams; the play data of each
  // half points to the same member.
  gamePlayFieldNumbers = ReadFieldNumbers(*fieldObject);
  return true;
}

// Runs once per finished element: 3 becomes 2, then 1, and the third call goes on to start the
// match. Calls after that return at the first test, so a team that completes again cannot restart
// the first half.
void P_GameScene::OnElementSetupComplete() {
  if (_elementsToSetup <= 0 || --_elementsToSetup > 0) return;
  SetupGameControlsButtons();
  if (OnInitComplete) OnInitComplete();
  SetupMatchTime(EMatchTime::FirstTime);
  StartMatchTime(HudState(EMatchTime::FirstTime), _firstTimeResult);
}

void P_GameScene::SetupGameControlsButtons() {
  SetGameControlsButtonsInteractables(false);
  engine::Ref<P_GameScene> self(this);
  // Subscribed before the button's Setup, so a change raised during Setup is heard too. No
  // MatchManager exists yet at that point, so it makes no sound and there is no half to update.
  speedButton->OnSpeedChange.Add(base::Callback<void(EGameSpeed)>([self](EGameSpeed speed) {
    if (self) self->OnUserChangedSpeed(speed);
  }));
  controlsReady_ = true;
  speedButton->Setup(_playerPreferences.GameSpeed);
  skipButton->AddListener(base::Callback<void()>([self] {
    if (self) self->OnSkipPressed();
  }));
}

// MatchManager's stop and resume callbacks come here. The speed button also has its own condition,
// so enabling the controls may still leave it off.
void P_GameScene::SetGameControlsButtonsInteractables(bool interactable) {
  if (skipButton) skipButton->SetIsInteractable(interactable);
  if (speedButton) speedButton->SetInteractable(interactable && speedButton->CanBeInteractable());
}

// Reads goals and clock from the score view, so the second half carries on from what the first one
// left on show. InitialMatchMinutes receives TotalMatchTime, which MatchManager counts in seconds.
InitialMatchState P_GameScene::HudState(EMatchTime half) const {
  InitialMatchState state;
  state.Half = half == EMatchTime::FirstTime ? 1 : 2;
  state.InitialPlayerGoals = matchScore->PlayerScore();
  state.InitialOpponentGoals = matchScore->OpponentScore();
  state.InitialMatchMinutes = matchScore->TotalMatchTime();
  return state;
}

// Simulates the whole half at once; what follows on screen only plays out this result. Needs
// _matchInput up to date, above all the player's line-up for the second half.
void P_GameScene::SetupMatchTime(EMatchTime half) {
  _matchTime = half;
  // Read before RunMatch, which is given the same generator; a count taken afterwards could not be
  // used to repeat this half.
  const uint64_t draws = _matchInput.random->DrawCount();
  // The opponent kicks off the second half whoever began the first, for which the input's own
  // ballControl is used.
  if (half == EMatchTime::SecondTime) {
    _matchInput.initialState.ballControl = EPlayerType::OPPONENT;
  }
  std::shared_ptr<MatchTimeOutput> output =
      ObjectPool::Get<UC_MatchRuntime>()->RunMatch(_matchInput, PredefinedMatchPlays());
  (half == EMatchTime::FirstTime ? _firstTimeResult : _secondTimeResult) = output;
  // With the count after the simulation, the log alone gives a replay what the scene drew
  // between the halves (the next half's start count less this one's end count).
  LoggerUtil::Log(
      LoggerTags::Default,
      "Match {0}, half {1}: simulated from seed {2} after {3} draws, kick-off {4}: "
      "{5} - {6}, the generator then at draw {7}",
      _matchInput.matchId, half == EMatchTime::FirstTime ? 1 : 2,
      static_cast<int64_t>(_matchInput.matchSeed), static_cast<int64_t>(draws),
      _matchInput.initialState.ballControl == EPlayerType::PLAYER ? "player" : "opponent",
      output ? output->CountPlayerGoals() : 0, output ? output->CountOpponentGoals() : 0,
      static_cast<int64_t>(_matchInput.random->DrawCount()));
  // Kept for StartMatchTime, which copies it into the half's initial state for MatchManager's log.
  drawsAtSimulation_ = static_cast<int64_t>(draws);
}

// Shows a half that SetupMatchTime has simulated; with no output nothing starts.
void P_GameScene::StartMatchTime(InitialMatchState state, std::shared_ptr<MatchTimeOutput> output) {
  if (!output) return;
  state.DrawsAtSimulationStart = drawsAtSimulation_;
  // Shares the generator with the simulation, so it has to follow RunMatch: a draw made here first
  // would shift the half's result away from the logged count.
  ExtendedMatchGenerator::PlayList plays =
      extendedMatchGenerator->GenerateExtendedPlayList(_matchInput.random, output->playList);
  // Rebuilt for each half, which also clears the unit that last held the ball. It is a member
  // because MatchManager keeps only a pointer to it, so it must live as long as the manager.
  simulation_ = {};
  simulation_.random = _matchInput.random;
  simulation_.playerTeam = playerTeam;
  simulation_.opponentTeam = opponentTeam;
  simulation_.ball = ball;
  simulation_.matchStats = matchStats;
  simulation_.matchScore = matchScore;
  simulation_.gameCamera = gameplayCamera;
  simulation_.goalFeedback = goalFeedback;
  simulation_.faultFeedback = faultFeedback;
  simulation_.fieldNumbers = &gamePlayFieldNumbers;
  simulation_.introduction = introduction;
  engine::Ref<P_GameScene> self(this);
  // The new manager is constructed before the assignment destroys the old one. The first half's
  // manager has by then dropped its signals and its update trigger, so the two do not both react.
  _matchManager = std::make_unique<MatchManager>(
      animationParams, extendedMatchGenerator.get(), _playerPreferences.GameSpeed, &simulation_,
      [self](MatchSimulationPlayData&) {
        if (self) self->OnEndOfTime();
      },
      [self] {
        if (self) self->SetGameControlsButtonsInteractables(false);
      },
      [self] {
        if (self) self->SetGameControlsButtonsInteractables(true);
      },
      SceneBus());
  _matchManager->StartTime(output, output->playList, std::move(plays), state);
  if (auto audio = Containers::TryResolve<IAudio>()) audio->PlaySound(Sound::CrowdAtmosphere);
}

void P_GameScene::OnSkipPressed() {
  if (!_matchManager) return;
  MatchAudio::PlaySound(Sound::Button);
  // Goes through the normal end of time, so half-time or the end call still follows after the
  // wait. The controls stay off until the next half resumes.
  _matchManager->SkipTime();
  SetGameControlsButtonsInteractables(false);
  if (auto interaction = Containers::TryResolve<ISendInteractionEventCommand>()) {
    interaction->Execute("Interacción", "OmitirPartido", "");
  }
}

void P_GameScene::OnUserChangedSpeed(EGameSpeed speed) {
  // Choosing the speed already in use plays no sound and saves nothing, but is still passed to the
  // manager below.
  if (speed != _playerPreferences.GameSpeed) {
    if (controlsReady_ && _matchManager) MatchAudio::PlaySound(Sound::Button);
    _playerPreferences.GameSpeed = speed;
    ObjectPool::Get<UC_PlayerPrefs>()->SetGameplayPreferences(_playerPreferences);
  }
  UpdateGameSpeed();
}

void P_GameScene::UpdateGameSpeed() {
  // Before the first half there is no manager; each new one takes the speed from
  // _playerPreferences when it is constructed.
  if (_matchManager) _matchManager->UpdateGameSpeed(_playerPreferences.GameSpeed);
}

// Called by MatchManager once the end wait is over. _matchTime tells which half that was: the
// second goes to the server, the first to the half-time use case, whose answer gives the
// substitutions available and the maximum.
void P_GameScene::OnEndOfTime() {
  if (_matchTime == EMatchTime::SecondTime) {
    DoEndMatchCall();
    return;
  }
  di::Container* scene = Containers::Scene();
  auto halfTime = scene != nullptr ? scene->TryResolve<IUC_HalfTime>() : nullptr;
  if (!halfTime) {
    GeneralUtils::DefaultFatalErrorHandler(
        ZqError(ZqErrorCode::Unknown, "The Gameplay scene has no half-time use case"));
    return;
  }
  engine::Ref<P_GameScene> self(this);
  halfTime->GoToHalfTime(_leagueMatchExtraData).OnSuccess([self](int available, int maximum) {
    if (self) self->ShowHalfTimeStatsPanel(available, maximum);
  });
}

void P_GameScene::ShowHalfTimeStatsPanel(int32_t available, int32_t maximum) {
  auto params = ObjectPool::Get<HalfTimeStatsPanelParams>();
  engine::Ref<P_GameScene> self(this);
  params->SetUp(
      _matchInput.playerLineUp, _matchInput.opponentLineUp, available, maximum,
      matchScore->GetMatchStatus(),
      [self] {
        if (self) self->PlaySecondTime();
      },
      true, _leagueMatchExtraData);
  if (auto* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>()) ui->Show(params);
}

void P_GameScene::PlaySecondTime() {
  // Once the second half has been set up, another resume from the panel does nothing.
  if (_matchTime == EMatchTime::SecondTime) return;
  ball->SetInitialPosition(gamePlayFieldNumbers.MidfieldPosition);
  // The line-up is fetched again so that substitutions made at half-time count in the second half.
  // A league match takes it at once by league id; other matches wait for the active line-up.
  if (_leagueMatchExtraData) {
    UpdatePlayerLineUpBeforeHalfTime(
        ObjectPool::Get<UC_GetLineUp>()->GetLeagueLineUp(_leagueMatchExtraData->LeagueState.id));
    return;
  }
  engine::Ref<P_GameScene> self(this);
  ObjectPool::Get<UC_GetLineUp>()
      ->GetActiveLineUpAsync()
      .OnSuccess([self](const std::shared_ptr<LineUp>& lineUp) {
        if (self) self->UpdatePlayerLineUpBeforeHalfTime(lineUp);
      })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
}

// Order matters: the new line-up goes into _matchInput before SetupMatchTime, because the
// simulation reads it from there, and the teams on the field are updated before the half is shown.
void P_GameScene::UpdatePlayerLineUpBeforeHalfTime(std::shared_ptr<LineUp> lineUp) {
  if (!lineUp) {
    GeneralUtils::DefaultFatalErrorHandler(
        ZqError(ZqErrorCode::GetLineUpFailed, "No line-up for the second half"));
    return;
  }
  _matchInput.playerLineUp = lineUp;
  playerTeam->UpdateLineUp(lineUp);
  opponentTeam->UpdateLineUp(GetOpponentLineUpForVisualStatsOnly());
  SetupMatchTime(EMatchTime::SecondTime);
  StartMatchTime(HudState(EMatchTime::SecondTime), _secondTimeResult);
}

// For display only. With league data the opponent's line-up is fitted to the league's
// requirements; _matchInput is not given the result, so the simulated strength does not come from
// it.
std::shared_ptr<LineUp> P_GameScene::GetOpponentLineUpForVisualStatsOnly() const {
  if (_leagueMatchExtraData && _matchInput.opponentLineUp) {
    return _matchInput.opponentLineUp->MakeUpToFitLeagueRequirements(
        _leagueMatchExtraData->LeagueRequirements);
  }
  return _matchInput.opponentLineUp;
}

void P_GameScene::DoEndMatchCall() {
  // Needs the outputs of both halves; the goals in the final log are summed from the same two.
  _matchResult = std::make_shared<MatchResult>(_firstTimeResult, _secondTimeResult);
  _matchResult->MatchId = _matchInput.matchId;
  engine::Ref<P_GameScene> self(this);
  ObjectPool::Get<UC_EndMatch>()
      ->EndMatch(*_matchResult)
      .OnSuccess([self](const Server::EndMatchResponse& reply) {
        if (self) self->OnEndOfMatchSuccess(reply);
      })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
  // The substitutions were the match's own: the line-ups go back to what the server keeps.
  if (di::Container* scene = Containers::Scene()) {
    // Started without waiting for the match's answer. A failure here is only logged, while a
    // failed end call goes to the fatal handler.
    if (auto restore = scene->TryResolve<IUC_RestorePlayerLineUps>()) {
      restore->GetPlayerLineUps().OnFail(&GeneralUtils::DefaultErrorLogger);
    }
  }
}

void P_GameScene::OnEndOfMatchSuccess(const Server::EndMatchResponse& reply) {
  // Stored first, because the refund, the league figures and the move to Home all read it from the
  // member.
  _endMatchResponse = reply;
  setup_.TearDown();
  LoggerUtil::Log(LoggerTags::Default, "Match {0} ended: {1} - {2}, result {3}",
                  _matchInput.matchId,
                  _firstTimeResult->CountPlayerGoals() + _secondTimeResult->CountPlayerGoals(),
                  _firstTimeResult->CountOpponentGoals() + _secondTimeResult->CountOpponentGoals(),
                  static_cast<int32_t>(reply.matchResult));
  // The league closed while the match was being played: the fee is returned and neither the result
  // panel nor the rewards follow.
  if (reply.errorCode == Server::EErrorCodes::LEAGUE_NOT_ACTIVE) {
    RefundMatchCost();
    return;
  }
  ShowMatchResultScreen();
}

// The panel's asset name depends on the match result, and a result without a panel is fatal, since
// closing that panel is what leads on to the rewards.
void P_GameScene::ShowMatchResultScreen() {
  std::optional<std::string> name =
      MatchResultPanelPrefabNameHelper::GetPanelName(_matchResult->GetMatchResult());
  if (!name) {
    GeneralUtils::DefaultFatalErrorHandler(
        ZqError(ZqErrorCode::Unknown,
                "No result panel for result " +
                    std::to_string(static_cast<int32_t>(_matchResult->GetMatchResult()))));
    return;
  }
  auto params = ObjectPool::Get<MatchResultPanelParams>();
  params->SetAssetBundleName("ui");
  params->SetAssetName(*name);
  params->MatchType = _matchGameplayInfo->ExtraData.MatchType;
  params->MatchResult = _matchResult;
  params->MatchInput = _matchInput;
  if (_leagueMatchExtraData) params->LeagueMatchData = GetLeagueMatchData();
  engine::Ref<P_GameScene> self(this);
  params->OnClose = [self] {
    if (self) self->ShowMatchRewardsScreen();
  };
  if (auto* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>()) ui->Show(params);
}

// Pairs the streak and multiplier from before the match, taken from the match's extra data, with
// the new ones in the server's reply. Both must be present when it is called. If the reply's
// league part cannot be read, the error is logged and the New fields keep their defaults.
LeagueMatchData P_GameScene::GetLeagueMatchData() const {
  LeagueMatchData data;
  data.MatchResult = _matchResult->GetMatchResult();
  data.CurrentWinStreak = _leagueMatchExtraData->LeagueState.winStreak;
  data.CurrentFansMultiplier = _leagueMatchExtraData->LeagueState.fansMultiplier;
  auto extra = Server::ParseJsonText<Server::EndMatchLeagueExtraDataResponse>(
      _endMatchResponse->matchExtraResult);
  if (extra) {
    data.NewWinStreak = extra->leagueState.winStreak;
    data.NewFansMultiplier = extra->leagueState.fansMultiplier;
  } else {
    LoggerUtil::LogError(LoggerTags::Default, "League result data cannot be read: {0}",
                         extra.Error().ToString());
  }
  return data;
}

void P_GameScene::RefundMatchCost() {
  auto extra = Server::ParseJsonText<Server::EndMatchLeagueExtraDataResponse>(
      _endMatchResponse->matchExtraResult);
  // An empty currency id is treated like a missing refund.
  if (!extra || extra->currencyToRefund.Id.empty()) {
    // Without the fee to refund the player cannot be left in the scene: the fatal handler
    // restarts the game.
    GeneralUtils::DefaultFatalErrorHandler(ZqError(ZqErrorCode::Unknown,
                                                   "A finished league's answer without extraResult."
                                                   "currencyToRefund"));
    return;
  }
  const Server::Currency refund = extra->currencyToRefund;
  engine::Ref<P_GameScene> self(this);
  ObjectPool::Get<UC_ModifyCurrency>()
      ->ModifyCurrency(refund.Id, refund.Amount, false)
      .OnSuccess([self](const int32_t&) {
        // The popup waits for the refund to succeed, so the player is not told of the league's end
        // before the currency has been changed.
        if (!self) return;
        auto params = ObjectPool::Get<Generic1ButtonPopupParams>();
        params->Title = Text("league_popup_league_finished_title");
        params->Message = Text("league_popup_league_finished_description");
        params->ButtonText = Text("league_popup_league_finished_button_accept");
        params->ButtonCallback = [] {};
        // Leaving for Home hangs on the popup closing; the button's own callback is deliberately
        // empty.
        params->ButtonCloseCallback = [] {
          if (UniqueInstanceLocator::HasBuilder<ISceneLoader>()) {
            UniqueInstanceLocator::GetRegisteredClass<ISceneLoader>()->LoadScene(EScene::Home);
          }
        };
        if (auto* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>()) ui->Show(params);
      })
      .OnFail(&GeneralUtils::DefaultFatalErrorHandler);
}

// Opens no panel itself: it loads Home and hands it the server's reply as the scene's parameter.
// Without a reply the scene stays where it is.
void P_GameScene::ShowMatchRewardsScreen() {
  if (!UniqueInstanceLocator::HasBuilder<ISceneLoader>()) return;
  auto loader = UniqueInstanceLocator::GetRegisteredClass<ISceneLoader>();
  if (_endMatchResponse) {
    loader->LoadScene(EScene::Home, *_endMatchResponse);
  }
}

void P_GameScene::OnDestroy() {
  // Destroying the manager first removes its update trigger and delayed calls, so no frame or
  // timer acts on the field's views while the scene goes away.
  _matchManager.reset();
  // The opener is set on the class rather than on a panel, so it would outlast this scene if it
  // were not cleared.
  P_HalfTimeStatsPanel::SetSubstitutionsOpener(nullptr);
  GameplaySceneSetup().TearDown();
}

}  // namespace zq
