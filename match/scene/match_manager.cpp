/*
 * Drives a half as a small state machine: each BetterUpdate acts on _matchState, and SetMatchState
 * changes it and tells the stop and resume handlers. StartTime enters Intro, the first update
 * plays the introduction and pauses, and a real-time delayed call then resumes into PlayingTime.
 * From there the scaled frame deltas feed both the score's clock and _currentPlayInterval, which
 * decides when the next play runs. TimeEnded, reached by the clock or by a skip, pauses the half
 * for good and reports the end after a wait.
 */
#include "match/scene/match_manager.h"

#include <stdexcept>

#include "frame/callbacks/engine_callbacks_system.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "match/scene/match_audio.h"
#include "match/scene/match_signals.h"
#include "match/scene/p_gameplay_ball.h"
#include "match/scene/p_gameplay_camera.h"
#include "match/scene/p_gameplay_introduction.h"
#include "match/scene/p_gameplay_unit.h"
#include "match/scene/p_match_score.h"
#include "match/scene/p_match_stats.h"
#include "match/scene/p_team_manager.h"

namespace zq {

// The enum value is the index into kScales, so the two orders must agree: value 1 gives 3 and
// value 3 gives 5. Value 0 gives 0, which holds the clock still. Values outside the table fall
// back to 3, negative ones too, since the cast turns them into a huge size_t.
float MatchManager::SpeedScale(EGameSpeed speed) {
  static constexpr std::array<float, 4> kScales = {0, 3, 4, 5};
  const auto i = static_cast<size_t>(speed);
  return i < kScales.size() ? kScales[i] : 3.f;
}

MatchManager::MatchManager(std::shared_ptr<const GameplayAnimationParams> params,
                           ExtendedMatchGenerator* generator, EGameSpeed preferredSpeed,
                           MatchSimulationPlayData* simulation, OnEndOfTime onEndOfTime,
                           OnMatchStopped onStopped, OnMatchResumed onResumed,
                           std::shared_ptr<di::SignalBus> signalBus)
    : _animationParams(std::move(params)),
      _extendedMatchGenerator(generator),
      _matchSimulationData(simulation),
      _signalBus(std::move(signalBus)) {
  if (onEndOfTime) OnEndOfTimeHandler.Add(std::move(onEndOfTime));
  if (onStopped) OnMatchStoppedHandler.Add(std::move(onStopped));
  if (onResumed) OnMatchResumedHandler.Add(std::move(onResumed));
  if (_signalBus) {
    pause_ = _signalBus->Subscribe<PauseMatchSignal>(
        [this](const PauseMatchSignal&) { SetMatchState(MatchStates::Pause); });
    resume_ = _signalBus->Subscribe<ResumeMatchSignal>(
        [this](const ResumeMatchSignal&) { SetMatchState(MatchStates::Resume); });
  }
  UpdateGameSpeed(preferredSpeed);
}

// The subscriptions, the update trigger and the delayed calls all hold this object's address, so
// all of them must go before it does.
MatchManager::~MatchManager() {
  UnsubscribeEvents();
  Unregister();
  if (routines::Scheduler* s = routines::Scheduler::Current()) {
    s->Kill(introEnd_);
    s->Kill(endRoutine_);
  }
}

void MatchManager::UnsubscribeEvents() {
  if (!_signalBus) return;
  if (pause_.IsValid()) _signalBus->Unsubscribe(pause_);
  if (resume_.IsValid()) _signalBus->Unsubscribe(resume_);
  pause_ = {};
  resume_ = {};
}

void MatchManager::Unregister() {
  // Both the end-of-time call and the destructor come here; the flag lets the second pass without
  // effect.
  if (!registered_) return;
  registered_ = false;
  if (auto* callbacks = UniqueInstanceLocator::GetSceneComponent<EngineCallbacksSystem>()) {
    callbacks->RemoveUpdateTrigger(this);
  }
}

void MatchManager::StartTime(std::shared_ptr<MatchTimeOutput> output,
                             std::vector<PlayData> playList,
                             ExtendedMatchGenerator::PlayList extendedPlayList,
                             InitialMatchState initial) {
  _matchTimeOutput = std::move(output);
  _playList = std::move(playList);
  _extentedPlayList = std::move(extendedPlayList);
  _initialMatchState = initial;
  SetupInitialState();
  MatchAudio::PlaySound(Sound::CrowdAtmosphere);
}

void MatchManager::SetupInitialState() {
  SetMatchState(MatchStates::Intro);
  _playIndex = 0;
  fillers_ = 0;
  timeEnded_ = false;
  // With 30 plays the interval is 90 match seconds. An empty list takes the whole 2,700 instead of
  // dividing by zero.
  _playInterval = _extentedPlayList.empty()
                      ? TIME_DURATION_IN_SECONDS
                      : TIME_DURATION_IN_SECONDS / static_cast<float>(_extentedPlayList.size());
  // Starts full, so play 0 runs on the first playing frame; with 30 plays, play k is due about 90
  // x k seconds into the half.
  _currentPlayInterval = _playInterval;
  // InitialMatchMinutes is added as seconds, the unit of TotalMatchTime: a half that starts at
  // 2,700 ends at 5,400.
  _endTimeInSeconds = _initialMatchState.InitialMatchMinutes + TIME_DURATION_IN_SECONDS;
  if (_matchSimulationData != nullptr && _matchSimulationData->random) {
    if (_initialMatchState.DrawsAtSimulationStart >= 0) {
      LoggerUtil::Log(LoggerTags::MatchSimulation,
                      "Half {0} simulated from generator draw {1}, starts at draw {2} ({3} plays)",
                      _initialMatchState.Half, _initialMatchState.DrawsAtSimulationStart,
                      _matchSimulationData->random->DrawCount(),
                      static_cast<int64_t>(_extentedPlayList.size()));
    } else {
      LoggerUtil::Log(LoggerTags::MatchSimulation,
                      "Half {0} starts at generator draw {1} ({2} plays)", _initialMatchState.Half,
                      _matchSimulationData->random->DrawCount(),
                      static_cast<int64_t>(_extentedPlayList.size()));
    }
  }
  if (auto* callbacks = UniqueInstanceLocator::GetSceneComponent<EngineCallbacksSystem>()) {
    callbacks->AddUpdateTrigger(this, true);
    registered_ = true;
  }
}

// The score is not told the speed, because its clock is fed deltas that are already scaled.
void MatchManager::UpdateGameSpeed(EGameSpeed speed) {
  _gameSpeedScale = SpeedScale(speed);
  if (_matchSimulationData == nullptr) return;
  MatchSimulationPlayData& d = *_matchSimulationData;
  if (d.gameCamera) d.gameCamera->SetGameSpeed(_gameSpeedScale);
  if (d.matchStats) d.matchStats->SetGameSpeed(_gameSpeedScale);
  if (d.playerTeam) d.playerTeam->SetGameSpeed(_gameSpeedScale);
  if (d.opponentTeam) d.opponentTeam->SetGameSpeed(_gameSpeedScale);
  if (d.ball) d.ball->SetGameSpeed(_gameSpeedScale);
}

void MatchManager::SetMatchState(MatchStates state) {
  switch (state) {
    case MatchStates::Intro:
    case MatchStates::Pause:
      _matchState = state;
      // Intro and Pause both report a stop, so a half normally reports two before play begins;
      // handlers must accept repeats.
      OnMatchStoppedHandler();
      break;
    case MatchStates::Resume:
      _matchState = MatchStates::Resume;
      // Resume is a passing state: handlers run while it is set, then PlayingTime replaces it,
      // along with any state a handler has set meanwhile.
      OnMatchResumedHandler();
      _matchState = MatchStates::PlayingTime;
      break;
    case MatchStates::PlayingTime:
      _matchState = state;
      break;
    default:
      throw std::out_of_range("MatchStates");
  }
}

// At scale 3 and a baseGameSpeed of 1, a 0.02 s frame gives 0.06 match seconds. Without a
// scheduler the delta is 0 and the clock stands still.
float MatchManager::CalculateDeltaTime() const {
  routines::Scheduler* s = routines::Scheduler::Current();
  const float frame = s != nullptr ? s->DeltaTime() : 0.f;
  return frame * _gameSpeedScale *
         GameplayAnimationParams::OrDefaults(_animationParams).baseGameSpeed;
}

void MatchManager::BetterUpdate() {
  switch (_matchState) {
    case MatchStates::Pause:
    case MatchStates::Resume:
      return;
    case MatchStates::PlayingTime:
      UpdatePlayingTime();
      return;
    case MatchStates::Intro:
      PlayIntroduction();
      return;
  }
  throw std::out_of_range("MatchStates");
}

// Runs on one update only, since it leaves the state at Pause. The constructor accepts null
// simulation data, but from here on it must be set.
void MatchManager::PlayIntroduction() {
  MatchSimulationPlayData& d = *_matchSimulationData;
  if (_initialMatchState.Half == 1) {
    if (d.introduction) d.introduction->PlayIntroduction();
  } else if (_initialMatchState.Half != 2) {
    throw std::out_of_range("half");
  }
  const GameplayAnimationParams& params = GameplayAnimationParams::OrDefaults(_animationParams);
  if (d.gameCamera) d.gameCamera->PlayIntroduction();
  // The first simulated play decides who kicks off; an empty list gives the ball to the opponent.
  const bool playerHasBall =
      !_playList.empty() && _playList.front().ballControl == EPlayerType::PLAYER;
  const FieldPoint midfield = d.fieldNumbers ? d.fieldNumbers->MidfieldPosition : FieldPoint{};
  P_GameplayUnit* playerKick =
      d.playerTeam ? d.playerTeam->PlayIntroduction(playerHasBall, midfield) : nullptr;
  P_GameplayUnit* opponentKick =
      d.opponentTeam ? d.opponentTeam->PlayIntroduction(!playerHasBall, midfield) : nullptr;
  d.unitWithBall = playerHasBall ? playerKick : opponentKick;
  if (d.ball && d.unitWithBall) d.ball->SetInitialPosition(midfield);
  if (d.playerTeam) d.playerTeam->SetBallControl();
  SetMatchState(MatchStates::Pause);
  const float wait = params.introCameraDuration + params.introCameraDelay;
  if (routines::Scheduler* s = routines::Scheduler::Current()) {
    std::weak_ptr<int> alive = alive_;
    introEnd_ = s->DelayedCall(
        wait,
        [this, alive] {
          // The token is tested first because timeEnded_ is a member and cannot be read once the
          // manager is gone.
          if (alive.expired() || timeEnded_) return;
          MatchAudio::PlaySound(Sound::InitialWhistle);
          SetMatchState(MatchStates::Resume);
        },
        /*realtime=*/true);
  }
}

void MatchManager::UpdateMatchTime(float delta) {
  P_MatchScore* score = _matchSimulationData->matchScore;
  if (score != nullptr && score->TotalMatchTime() < _endTimeInSeconds)
    score->UpdateMatchTime(delta);
}

// Works in three stages: presentation plays while the list lasts, then filler passes until the
// clock reaches the end, then TimeEnded. With no score, or no simulated plays, the filler stage is
// skipped.
void MatchManager::UpdatePlayingTime() {
  const float delta = CalculateDeltaTime();
  P_MatchScore* score = _matchSimulationData->matchScore;
  if (static_cast<size_t>(_playIndex) < _extentedPlayList.size()) {
    _currentPlayInterval += delta;
    UpdateMatchTime(delta);
    if (_currentPlayInterval >= _playInterval) {
      // Keeping the remainder stops the spacing from drifting: 91.5 against an interval of 90
      // leaves 1.5 towards the next play.
      _currentPlayInterval -= _playInterval;
      if (_extentedPlayList[_playIndex]) ExecutePlay(*_extentedPlayList[_playIndex]);
      ++_playIndex;
    }
    return;
  }
  if (score != nullptr && score->TotalMatchTime() < _endTimeInSeconds && !_playList.empty()) {
    _currentPlayInterval += delta;
    UpdateMatchTime(delta);
    if (_currentPlayInterval >= _playInterval) {
      _currentPlayInterval -= _playInterval;
      // Fillers derive from the last simulated play. The index and the filler count go up even
      // when no pass comes back, so the slot is used up either way.
      std::shared_ptr<PlayType> pass = _extendedMatchGenerator
                                           ? _extendedMatchGenerator->GetPassPlay(_playList.back())
                                           : nullptr;
      if (pass) ExecutePlay(*pass);
      ++fillers_;
      ++_playIndex;
    }
    return;
  }
  TimeEnded();
}

void MatchManager::ExecutePlay(PlayType& play) {
  play.Execute(*_matchSimulationData);
  if (_signalBus && _signalBus->IsDeclared<MatchPlayFinishedSignal>()) {
    _signalBus->Fire(MatchPlayFinishedSignal{_playIndex});
  }
}

void MatchManager::SkipTime() {
  if (timeEnded_) return;
  P_MatchScore* score = _matchSimulationData->matchScore;
  if (score != nullptr) {
    // Adds to the goals at the start of the half, not to the score on show, so goals already
    // played out are not counted twice: 1 at the start and 2 simulated give 3.
    const int32_t player = _initialMatchState.InitialPlayerGoals +
                           (_matchTimeOutput ? _matchTimeOutput->CountPlayerGoals() : 0);
    const int32_t opponent = _initialMatchState.InitialOpponentGoals +
                             (_matchTimeOutput ? _matchTimeOutput->CountOpponentGoals() : 0);
    score->SetScore(player, opponent);
    score->UpdateMatchTime(_endTimeInSeconds - score->TotalMatchTime());
  }
  TimeEnded();
}

void MatchManager::TimeEnded() {
  if (timeEnded_) return;
  // Set before the stop handlers run, so a skip made from one of them returns at once.
  timeEnded_ = true;
  SetMatchState(MatchStates::Pause);
  MatchSimulationPlayData& d = *_matchSimulationData;
  if (d.playerTeam) d.playerTeam->GoToOutOfField();
  if (d.opponentTeam) d.opponentTeam->GoToOutOfField();
  if (d.gameCamera) d.gameCamera->PlayEndOfTime();
  MatchAudio::PlaySound(_initialMatchState.Half == 1 ? Sound::MidWhistle : Sound::FinalWhistle);
  if (routines::Scheduler* s = routines::Scheduler::Current()) {
    s->Kill(introEnd_);
    std::weak_ptr<int> alive = alive_;
    endRoutine_ = s->DelayedCall(
        GameplayAnimationParams::OrDefaults(_animationParams).endOfTimeDuration,
        [this, alive] {
          if (alive.expired()) return;
          MatchAudio::StopSound(Sound::CrowdAtmosphere);
          // Frame updates end before the end is reported, and the handler comes last because it
          // can lead to this manager being replaced.
          Unregister();
          if (_signalBus && _signalBus->IsDeclared<MatchTimeEndedSignal>())
            _signalBus->Fire(MatchTimeEndedSignal{});
          OnEndOfTimeHandler(*_matchSimulationData);
        },
        /*realtime=*/true);
  }
  // A resume signal during the end wait would otherwise report a resume and put the state back to
  // PlayingTime.
  UnsubscribeEvents();
}

}  // namespace zq
