// MatchSimulationPlayData: the scene objects a presentation play acts on, built by the scene for
// each half, and the token that holds the ball.
#pragma once

#include <memory>

#include "match/engine/random/fg_random.h"
#include "match/scene/field_types.h"

namespace zq {

class P_GameplayUnit;
class P_TeamManager;
class P_GameplayBall;
class P_MatchStats;
class P_MatchScore;
class P_GameplayCamera;
class P_GoalFeedback;
class P_GameplayIntroduction;

struct MatchSimulationPlayData {
  std::shared_ptr<FGRandom> random;
  P_GameplayUnit* unitWithBall = nullptr;
  P_TeamManager* playerTeam = nullptr;
  P_TeamManager* opponentTeam = nullptr;
  P_GameplayBall* ball = nullptr;
  P_MatchStats* matchStats = nullptr;
  P_MatchScore* matchScore = nullptr;
  P_GameplayCamera* gameCamera = nullptr;
  P_GoalFeedback* goalFeedback = nullptr;
  P_GoalFeedback* faultFeedback = nullptr;
  const GamePlayFieldNumbers* fieldNumbers = nullptr;
  P_GameplayIntroduction* introduction = nullptr;
};

}  // namespace zq
