// The fifteen presentation-play scripts, one class per EExtendedPlayType, and the factory that
// makes the asset of a type. What each one moves, and the draws it takes, in order:
//
//   MidfieldKickoffPlayType     both teams to their area; receiver: select-another (1)
//   GoalFeedbackPlayType        feedback, score, both teams re-placed, ball to midfield, the
//                               other side's kick-off token (1) takes it
//   FaultFeedbackPlayType       feedback; the side without the ball to its own area
//   AdvanceFieldAreaPlayType    both teams re-placed then to their advance area; receiver (1)
//   GoalKickGoalPlayType        1 draw for the spot in the goal, then the flight (2)
//   GoalKickMissGoalPlayType    3 draws (side, x, y), the flight, both teams shuffled
//   GoalKickDefendPlayType      1 draw, the flight, both teams shuffled, the keeper catches
//   BallStealInterceptionPlayType  interceptor (1), reference (1), point (1), flight, moves
//   BallStealBadPassPlayType    target (1), point (1), moves, flight
//   BallStealKickBallOutsidePlayType side (1), flight target y (1), flight, shuffles
//   TeamPassAdvanceLinePlayType receiver (1), its advance (1), its move, flight, shuffles
//   TeamPassSidewaysPlayType    receiver (1), flight, shuffles
//   TeamPassFaultPlayType       the closest challenger; every token moves; flight
//   TeamPassThrowInPlayType     both teams to their area; thrower (1); ball set on the line
//   TeamPassGoalKickPlayType    spot (1); both teams to their area; keeper; ball set
#pragma once

#include <memory>

#include "match/scene/a_play_type_data.h"

namespace zq {

class P_GameplayBall;

#define ZQ_PLAY_TYPE(Name)                                                              \
  class Name : public APlayTypeData {                                                   \
   public:                                                                              \
    void Execute(MatchSimulationPlayData& data, const ExtendedPlayData& play) override; \
    void PlaySound() override;                                                          \
  };

ZQ_PLAY_TYPE(MidfieldKickoffPlayType)
ZQ_PLAY_TYPE(FaultFeedbackPlayType)
ZQ_PLAY_TYPE(AdvanceFieldAreaPlayType)
ZQ_PLAY_TYPE(GoalKickGoalPlayType)
ZQ_PLAY_TYPE(GoalKickMissGoalPlayType)
ZQ_PLAY_TYPE(GoalKickDefendPlayType)
ZQ_PLAY_TYPE(BallStealInterceptionPlayType)
ZQ_PLAY_TYPE(BallStealBadPassPlayType)
ZQ_PLAY_TYPE(BallStealKickBallOutsidePlayType)
ZQ_PLAY_TYPE(TeamPassAdvanceLinePlayType)
ZQ_PLAY_TYPE(TeamPassSidewaysPlayType)
ZQ_PLAY_TYPE(TeamPassFaultPlayType)
ZQ_PLAY_TYPE(TeamPassThrowInPlayType)
ZQ_PLAY_TYPE(TeamPassGoalKickPlayType)
#undef ZQ_PLAY_TYPE

class GoalFeedbackPlayType : public APlayTypeData {
 public:
  void Execute(MatchSimulationPlayData& data, const ExtendedPlayData& play) override;
  void PlaySound() override {}

  // The ball whose trail goes back on a frame after the restart.
  P_GameplayBall* gameplayBall = nullptr;
};

// The script of a play type; null for NONE or an unknown value.
std::shared_ptr<APlayTypeData> MakePlayTypeData(EExtendedPlayType type);

}  // namespace zq
