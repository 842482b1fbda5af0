// P_GameScene: the Gameplay scene's script. It takes the match matchmaking prepared (the scene
// parameter), builds the field from the "gameplay" templates, simulates and plays the first
// half, hands over to the half-time stats panel, simulates and plays the second half with the
// player's line-up as it then is (the opponent kicks off), ends the match on the server and
// goes back to Home with the server's answer, which shows the rewards.
//
// Every random placement and choice of both halves draws from the match input's one generator,
// in the order the halves are shown, so the second half depends on how the first was played.
// While the scene is up a match is being played (GameplaySceneSetup); the line-ups changed at
// half time are put back as the server keeps them once the end has been sent.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "frame/scenes/a_scene_script.h"
#include "frame/storage/gameplay_preferences.h"
#include "match/engine/gameplay/match_gameplay_info.h"
#include "match/engine/simulation/match_input.h"
#include "match/engine/simulation/match_time_output.h"
#include "match/scene/extended_match_generator.h"
#include "match/scene/field_types.h"
#include "match/scene/gameplay_animation_params.h"
#include "match/scene/gameplay_scene_setup.h"
#include "match/scene/match_manager.h"
#include "match/scene/match_simulation_play_data.h"
#include "platform/engine/template.h"
#include "records/league_records.h"
#include "records/match_records.h"

namespace zq {

class CommonButton;
class P_GameplayBall;
class P_GameplayCamera;
class P_GameplayIntroduction;
class P_GoalFeedback;
class P_MatchScore;
class P_MatchStats;
class P_SpeedUpButton;
class P_TeamManager;

class P_GameScene : public ASceneScript {
 public:
  enum class EMatchTime : int32_t { FirstTime = 0, SecondTime = 1 };

  // Where the scene's templates and configuration come from.
  static constexpr const char* kBundle = "gameplay";

  void Initialize(std::function<void()> pOnComplete) override;
  void OnDestroy() override;

  // One of the three set-up parts (player team, opponent team, preferences) is done.
  void OnElementSetupComplete();
  // The half-time panels' resume action.
  void PlaySecondTime();
  // The result's close action: Home, with the end-match answer.
  void ShowMatchRewardsScreen();
  void UpdateGameSpeed();

  EMatchTime CurrentMatchTime() const { return _matchTime; }
  MatchManager* CurrentMatchManager() const { return _matchManager.get(); }
  const std::optional<Server::EndMatchResponse>& EndMatchResponse() const {
    return _endMatchResponse;
  }
  std::shared_ptr<MatchTimeOutput> FirstTimeResult() const { return _firstTimeResult; }
  std::shared_ptr<MatchTimeOutput> SecondTimeResult() const { return _secondTimeResult; }
  const MatchInput& CurrentMatchInput() const { return _matchInput; }

 private:
  // Loads the field's assets; the scene is set up once all have arrived.
  void BuildField();
  void OnFieldAssetsLoaded();
  bool InstantiateField();
  // The HUD, the teams, the ball and the preferences: the set-up steps after the field.
  void SetupScene();
  void SetupGameControlsButtons();
  void SetGameControlsButtonsInteractables(bool interactable);
  void StartMatchTime(InitialMatchState state, std::shared_ptr<MatchTimeOutput> output);
  void SetupMatchTime(EMatchTime half);
  void OnEndOfTime();
  void ShowHalfTimeStatsPanel(int32_t available, int32_t maximum);
  void UpdatePlayerLineUpBeforeHalfTime(std::shared_ptr<LineUp> lineUp);
  void DoEndMatchCall();
  void OnEndOfMatchSuccess(const Server::EndMatchResponse& reply);
  void RefundMatchCost();
  void ShowMatchResultScreen();
  LeagueMatchData GetLeagueMatchData() const;
  void OnSkipPressed();
  void OnUserChangedSpeed(EGameSpeed speed);
  std::shared_ptr<LineUp> GetOpponentLineUpForVisualStatsOnly() const;
  InitialMatchState HudState(EMatchTime half) const;

  std::unique_ptr<MatchManager> _matchManager;
  EMatchTime _matchTime = EMatchTime::FirstTime;
  std::shared_ptr<MatchGameplayInfo> _matchGameplayInfo;
  MatchInput _matchInput;
  std::shared_ptr<MatchTimeOutput> _firstTimeResult;
  std::shared_ptr<MatchTimeOutput> _secondTimeResult;
  std::optional<Server::EndMatchResponse> _endMatchResponse;
  std::optional<Server::LeagueMatchExtraData> _leagueMatchExtraData;
  std::shared_ptr<MatchResult> _matchResult;

  std::shared_ptr<const GameplayAnimationParams> animationParams;
  std::shared_ptr<ExtendedMatchGenerator> extendedMatchGenerator;
  std::shared_ptr<engine::Template> fieldTemplate_;
  P_MatchStats* matchStats = nullptr;
  P_MatchScore* matchScore = nullptr;
  P_GoalFeedback* goalFeedback = nullptr;
  P_GoalFeedback* faultFeedback = nullptr;
  P_GameplayIntroduction* introduction = nullptr;
  P_SpeedUpButton* speedButton = nullptr;
  CommonButton* skipButton = nullptr;
  P_GameplayCamera* gameplayCamera = nullptr;
  P_GameplayBall* ball = nullptr;
  GamePlayFieldNumbers gamePlayFieldNumbers;
  P_TeamManager* playerTeam = nullptr;
  P_TeamManager* opponentTeam = nullptr;

  GameplayPreferences _playerPreferences;
  MatchSimulationPlayData simulation_;
  int32_t _elementsToSetup = 3;
  bool controlsReady_ = false;
  GameplaySceneSetup setup_;
  int64_t drawsAtSimulation_ = -1;
};

}  // namespace zq
