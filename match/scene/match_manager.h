// MatchManager: plays one half out on screen. It owns the half's clock of 2,700 match seconds
// (each frame adds the frame delta x speed scale x baseGameSpeed), spaces the presentation plays
// evenly over it (one per frame at most), runs the introduction, fills the end of the half with
// passes, stops at the end of time and reports through its three callbacks. One manager per
// half; the scene makes a new one for the second half.
//
//   MatchManager manager(params, &generator, EGameSpeed::NORMAL, &simulation, onEnd, onStop,
//                        onResume, bus);
//   manager.StartTime(half, half->playList, plays, InitialMatchState{1, 0, 0, 0});
//
// Speed scales: NORMAL 3, DOUBLE 4, QUAD 5. The introduction (4 s) and the end-of-time wait (4 s)
// are real seconds whatever the speed. A skip shows the half's final score and clock and draws
// nothing more from the generator. At the start of each half the generator's draw count is
// logged, with the count before the half's simulation when the scene gives it, so a replay given
// that count simulates the same half again.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "base/event.h"
#include "frame/callbacks/i_updatable.h"
#include "frame/storage/e_game_speed.h"
#include "match/engine/simulation/match_time_output.h"
#include "match/scene/extended_match_generator.h"
#include "match/scene/gameplay_animation_params.h"
#include "match/scene/match_simulation_play_data.h"
#include "platform/di/signal_bus.h"
#include "platform/routines/scheduler.h"

namespace zq {

// Which half, and the goals and clock at its start.
struct InitialMatchState {
  int32_t Half = 1;
  int32_t InitialPlayerGoals = 0;
  int32_t InitialOpponentGoals = 0;
  float InitialMatchMinutes = 0;
  // The generator's draw count before the half was simulated, when the scene knows it (-1 when
  // not): what the replay tool takes to simulate the same half again.
  int64_t DrawsAtSimulationStart = -1;
};

class MatchManager final : public IUpdatable {
 public:
  enum class MatchStates : int32_t { Intro = 0, PlayingTime = 1, Pause = 2, Resume = 3 };
  using OnEndOfTime = std::function<void(MatchSimulationPlayData&)>;
  using OnMatchStopped = std::function<void()>;
  using OnMatchResumed = std::function<void()>;

  static constexpr int32_t TIME_DURATION_IN_MINUTES = 45;
  static constexpr float TIME_DURATION_IN_SECONDS = 2700;

  MatchManager(std::shared_ptr<const GameplayAnimationParams> params,
               ExtendedMatchGenerator* generator, EGameSpeed preferredSpeed,
               MatchSimulationPlayData* simulation, OnEndOfTime onEndOfTime,
               OnMatchStopped onStopped, OnMatchResumed onResumed,
               std::shared_ptr<di::SignalBus> signalBus);
  ~MatchManager() override;
  MatchManager(const MatchManager&) = delete;
  MatchManager& operator=(const MatchManager&) = delete;

  void StartTime(std::shared_ptr<MatchTimeOutput> output, std::vector<PlayData> playList,
                 ExtendedMatchGenerator::PlayList extendedPlayList, InitialMatchState initial);
  void SetupInitialState();
  void UpdateGameSpeed(EGameSpeed speed);
  void SkipTime();
  void BetterUpdate() override;

  static float SpeedScale(EGameSpeed speed);
  MatchStates State() const { return _matchState; }
  int32_t PlayIndex() const { return _playIndex; }
  float PlayInterval() const { return _playInterval; }
  float GameSpeedScale() const { return _gameSpeedScale; }
  float EndTimeInSeconds() const { return _endTimeInSeconds; }
  bool TimeHasEnded() const { return timeEnded_; }
  // Filler passes run after the half's presentation plays.
  int32_t FillerPasses() const { return fillers_; }

  base::Event<void(MatchSimulationPlayData&)> OnEndOfTimeHandler;
  base::Event<void()> OnMatchStoppedHandler;
  base::Event<void()> OnMatchResumedHandler;

 private:
  void SetMatchState(MatchStates state);
  float CalculateDeltaTime() const;
  void PlayIntroduction();
  void UpdatePlayingTime();
  void UpdateMatchTime(float delta);
  void ExecutePlay(PlayType& play);
  void TimeEnded();
  void UnsubscribeEvents();
  void Unregister();

  std::shared_ptr<const GameplayAnimationParams> _animationParams;
  ExtendedMatchGenerator* _extendedMatchGenerator;
  MatchSimulationPlayData* _matchSimulationData;
  std::shared_ptr<di::SignalBus> _signalBus;
  MatchStates _matchState = MatchStates::Pause;
  float _currentPlayInterval = 0;
  int32_t _playIndex = 0;
  float _playInterval = 0;
  std::vector<PlayData> _playList;
  ExtendedMatchGenerator::PlayList _extentedPlayList;
  std::shared_ptr<MatchTimeOutput> _matchTimeOutput;
  float _gameSpeedScale = 1;
  InitialMatchState _initialMatchState;
  float _endTimeInSeconds = 0;
  bool registered_ = false;
  bool timeEnded_ = false;
  int32_t fillers_ = 0;
  di::SignalSubscription pause_;
  di::SignalSubscription resume_;
  routines::Handle introEnd_;
  routines::Handle endRoutine_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace zq
