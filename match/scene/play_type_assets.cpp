/*
 * Plays out the scripts of a match's plays: which tokens move, where the ball goes, who holds it
 * next and which sound is heard. A script typically copies the valid tokens of the teams, as left
 * by the last GotoFieldArea, picks a token by a draw or by distance, sends the ball and moves the
 * others. The ball and its holder in MatchSimulationPlayData link one play to the next. The
 * scripts draw from the shared d.random, so reordering draws or moves changes how the rest of the
 * match looks. MakePlayTypeData creates the script for a type.
 */
#include "match/scene/play_type_assets.h"

#include "frame/logging/logger_util.h"
#include "match/scene/match_audio.h"
#include "match/scene/p_gameplay_ball.h"
#include "match/scene/p_gameplay_camera.h"
#include "match/scene/p_gameplay_unit.h"
#include "match/scene/p_goal_feedback.h"
#include "match/scene/p_match_score.h"
#include "match/scene/p_team_manager.h"
#include "platform/routines/scheduler.h"

namespace zq {

namespace {

using UnitList = APlayTypeData::UnitList;

bool PlayerHolds(const ExtendedPlayData& play) {
  return play.ballControllPlayer == EPlayerType::PLAYER;
}

// May be null when that team is not set; Valid and Keeper accept null, so scripts can pass the
// result straight on.
P_TeamManager* Holder(MatchSimulationPlayData& d, const ExtendedPlayData& play) {
  return PlayerHolds(play) ? d.playerTeam : d.opponentTeam;
}

P_TeamManager* Other(MatchSimulationPlayData& d, const ExtendedPlayData& play) {
  return PlayerHolds(play) ? d.opponentTeam : d.playerTeam;
}

// Returns a copy on purpose: the team answers with a scratch list that its next query overwrites,
// while the scripts go on using the tokens. A missing team gives an empty list.
UnitList Valid(P_TeamManager* team, bool excludeGoalKeeper) {
  return team != nullptr ? team->GetCurrentValidUnits(excludeGoalKeeper) : UnitList{};
}

P_GameplayUnit* Keeper(P_TeamManager* team) {
  return team != nullptr ? team->GetGoalKeeper() : nullptr;
}

// Also resets both valid lists, so a script must call this before it asks for the tokens that take
// part. The player's team goes first whoever holds the ball, which fixes the order of the draws.
void TeamsToTheirArea(MatchSimulationPlayData& d, const ExtendedPlayData& play) {
  if (d.playerTeam) d.playerTeam->GotoFieldArea(APlayTypeData::GetPlayerFieldArea(play), false);
  if (d.opponentTeam)
    d.opponentTeam->GotoFieldArea(APlayTypeData::GetOpponentFieldArea(play), false);
}

// Moves only the holder's side; the other team keeps its places and its valid list.
void HolderToItsArea(MatchSimulationPlayData& d, const ExtendedPlayData& play) {
  if (PlayerHolds(play)) {
    if (d.playerTeam) d.playerTeam->GotoFieldArea(APlayTypeData::GetPlayerFieldArea(play), false);
  } else if (d.opponentTeam) {
    d.opponentTeam->GotoFieldArea(APlayTypeData::GetOpponentFieldArea(play), false);
  }
}

// The goal the holder shoots at.
const FieldRect& TargetGoal(MatchSimulationPlayData& d, const ExtendedPlayData& play) {
  // The result refers into d.fieldNumbers, which must be set.
  return PlayerHolds(play) ? d.fieldNumbers->OpponentGoal : d.fieldNumbers->PlayerGoal;
}

// The scripts use the size as a margin on either side of the goal, so it counts as half the ball's
// width. Without a ball the margin is 0.
float BallHalf(MatchSimulationPlayData& d) {
  return d.ball != nullptr ? d.ball->GetSize() : 0.f;
}

// The pass receiver: another token of the holder's list, any one when the keeper passes.
P_GameplayUnit* PassReceiver(MatchSimulationPlayData& d, const ExtendedPlayData& play,
                             UnitList& holderList) {
  P_TeamManager* holder = Holder(d, play);
  // The callers' lists leave the keeper out, so when he passes there is no one to exclude and a
  // plain draw will do.
  if (holder != nullptr && d.unitWithBall != nullptr && d.unitWithBall == holder->GetGoalKeeper()) {
    return APlayTypeData::Select(*d.random, holderList);
  }
  return APlayTypeData::SelectAnother(*d.random, holderList, d.unitWithBall);
}

}  // namespace

void MidfieldKickoffPlayType::Execute(MatchSimulationPlayData& d, const ExtendedPlayData& play) {
  // Comes first, so the receiver is drawn from the tokens of the area the holder's team now takes
  // up.
  TeamsToTheirArea(d, play);
  UnitList holder = Valid(Holder(d, play), false);
  MoveBall(d, SelectAnother(*d.random, holder, d.unitWithBall), false);
  PlaySound();
}
void MidfieldKickoffPlayType::PlaySound() {}

// Celebrates the holder's goal, then prepares the restart: both teams and the camera return to
// midfield and the side that conceded gets the ball.
void GoalFeedbackPlayType::Execute(MatchSimulationPlayData& d, const ExtendedPlayData& play) {
  gameplayBall = d.ball;
  if (d.goalFeedback) d.goalFeedback->ShowFeedback();
  // The play's holder is the scorer.
  if (d.matchScore) d.matchScore->RegisterScore(play.ballControllPlayer);
  if (d.gameCamera) d.gameCamera->GotoFieldArea(EFieldAreas::MIDFIELD, false);
  for (P_TeamManager* team : {d.playerTeam, d.opponentTeam}) {
    if (team == nullptr) continue;
    // Walks through the three areas so that tokens from all rows are sent back. MIDFIELD comes
    // last, so the valid lists end with the midfield tokens, and tokens shared with another area
    // end at their midfield spot.
    team->GotoFieldArea(EFieldAreas::ATTACK, false);
    team->GotoFieldArea(EFieldAreas::DEFENSE, false);
    team->GotoFieldArea(EFieldAreas::MIDFIELD, false);
  }
  if (d.ball) {
    // Turned off so that the ball's return to the middle draws no trail; the delayed call below
    // turns it on again.
    d.ball->SetTrailEnabled(false);
    d.ball->GotoPosition(d.fieldNumbers->MidfieldPosition, ballCurves, true);
  }
  P_TeamManager* other = Other(d, play);
  P_GameplayUnit* taker = other != nullptr ? other->GetKickOffUnit() : nullptr;
  ChangeBallControl(d, taker);
  if (taker != nullptr && d.ball != nullptr) {
    // The foot offset is subtracted so that the taker's feet meet the ball.
    taker->MoveTo(d.ball->GetPosition() - taker->GetFootPosition(), false, false);
  }
  if (routines::Scheduler* scheduler = routines::Scheduler::Current(); scheduler && d.ball) {
    // The delayed call holds a Ref and tests it, because the ball may be gone by the time it runs.
    engine::Ref<P_GameplayBall> ball(d.ball);
    scheduler->DelayedCall(0.f, [ball] {
      if (ball) ball->SetTrailEnabled(true);
    });
  }
}

void FaultFeedbackPlayType::Execute(MatchSimulationPlayData& d, const ExtendedPlayData& play) {
  if (d.faultFeedback) d.faultFeedback->ShowFeedback();
  // The reverse of HolderToItsArea: only the side without the ball takes up its area, the holder's
  // tokens stay where they are.
  if (!PlayerHolds(play)) {
    if (d.playerTeam) d.playerTeam->GotoFieldArea(GetPlayerFieldArea(play), false);
  } else if (d.opponentTeam) {
    d.opponentTeam->GotoFieldArea(GetOpponentFieldArea(play), false);
  }
  PlaySound();
}
void FaultFeedbackPlayType::PlaySound() {}

void AdvanceFieldAreaPlayType::Execute(MatchSimulationPlayData& d, const ExtendedPlayData& play) {
  // Sends the tokens of all rows to their places first; the calls after the loop then settle the
  // area each team advances to and leave just its tokens in the valid list.
  for (P_TeamManager* team : {d.playerTeam, d.opponentTeam}) {
    if (team == nullptr) continue;
    team->GotoFieldArea(EFieldAreas::ATTACK, false);
    team->GotoFieldArea(EFieldAreas::MIDFIELD, false);
    team->GotoFieldArea(EFieldAreas::DEFENSE, false);
  }
  if (d.playerTeam) d.playerTeam->GotoFieldArea(GetPlayerAdvanceFieldArea(play), false);
  if (d.opponentTeam) d.opponentTeam->GotoFieldArea(GetOpponentAdvanceFieldArea(play), false);
  // The camera follows the player's area even when the opponent holds the ball.
  if (d.gameCamera) d.gameCamera->GotoFieldArea(GetPlayerAdvanceFieldArea(play), false);
  MoveBall(d, Select(*d.random, Valid(Holder(d, play), false)), false);
  PlaySound();
}
void AdvanceFieldAreaPlayType::PlaySound() {}

void GoalKickGoalPlayType::Execute(MatchSimulationPlayData& d, const ExtendedPlayData& play) {
  const FieldRect& goal = TargetGoal(d, play);
  const float b = BallHalf(d);
  const float f = d.random->NextFloat();
  // Keeps the whole ball between the posts. With goal.x -100, width 200, b 10 and f 0.25, x is -90
  // + 180 * 0.25 = -45.
  MoveBall(d, FieldPoint{goal.x + b + (goal.width - 2 * b) * f, goal.y}, false);
  PlaySound();
}
void GoalKickGoalPlayType::PlaySound() {
  MatchAudio::PlaySound(Sound::PowerfulShoot);
}

void GoalKickMissGoalPlayType::Execute(MatchSimulationPlayData& d, const ExtendedPlayData& play) {
  UnitList players = Valid(d.playerTeam, false);
  UnitList opponents = Valid(d.opponentTeam, false);
  // Picks the side of the goal the ball passes: 1 is towards larger x, -1 towards smaller.
  const float s = d.random->NextFloat() > 0.5f ? 1.f : -1.f;
  const FieldRect& goal = TargetGoal(d, play);
  const float b = BallHalf(d);
  // The smallest distance from the goal's centre at which the whole ball is outside the post.
  const float a = b + goal.width / 2;
  // For a goal centred at 0 with width 200, b 10 and FieldWidth 500, a is 110; a draw of 0.5 puts
  // the ball 110 + 390 * 0.5 = 305 to the chosen side.
  const float x =
      goal.x + goal.width / 2 + s * (a + (d.fieldNumbers->FieldWidth - a) * d.random->NextFloat());
  // The ball ends 100 to 1000 units behind the goal line: above it for the opponent's goal, below
  // it for the player's.
  const float dy = 100 + 900 * d.random->NextFloat();
  const float y = PlayerHolds(play) ? goal.y + dy : goal.y - dy;
  MoveBall(d, FieldPoint{x, y}, false);
  ShuffleTeam(players, Keeper(d.playerTeam), d.unitWithBall);
  ShuffleTeam(opponents, Keeper(d.opponentTeam), d.unitWithBall);
  PlaySound();
}
void GoalKickMissGoalPlayType::PlaySound() {
  MatchAudio::PlaySound(Sound::CrowdFailure);
}

// The keeper of the side without the ball saves the shot: ball and keeper are sent to one spot in
// front of the goal, and he becomes the holder.
void GoalKickDefendPlayType::Execute(MatchSimulationPlayData& d, const ExtendedPlayData& play) {
  UnitList players = Valid(d.playerTeam, false);
  UnitList opponents = Valid(d.opponentTeam, false);
  const bool atPlayerGoal = !PlayerHolds(play);
  P_GameplayUnit* keeper = Keeper(atPlayerGoal ? d.playerTeam : d.opponentTeam);
  const FieldRect& goal = atPlayerGoal ? d.fieldNumbers->PlayerGoal : d.fieldNumbers->OpponentGoal;
  const float b = BallHalf(d);
  const float x = goal.x + b + (goal.width - 2 * b) * d.random->NextFloat();
  const float k = keeper != nullptr ? keeper->GetSize() : 0.f;
  // In front of the goal means upwards from the player's goal and downwards from the opponent's,
  // by the keeper's size. Without a keeper the spot is on the goal line and the holder does not
  // change.
  const FieldPoint spot{x, atPlayerGoal ? goal.y + k : goal.y - k};
  MoveBall(d, spot, false);
  ShuffleTeam(players, Keeper(d.playerTeam), d.unitWithBall);
  ShuffleTeam(opponents, Keeper(d.opponentTeam), d.unitWithBall);
  if (keeper != nullptr) {
    // Issued after both shuffles, so this is the last move the keeper gets from the script.
    keeper->MoveTo(spot, false, false);
    ChangeBallControl(d, keeper);
  }
  PlaySound();
}
void GoalKickDefendPlayType::PlaySound() {}

void BallStealInterceptionPlayType::Execute(MatchSimulationPlayData& d,
                                            const ExtendedPlayData& play) {
  Valid(Holder(d, play), false);
  UnitList others = Valid(Other(d, play), false);
  P_GameplayUnit* interceptor = Select(*d.random, others);
  // With no token on the other side nothing moves and the holder stays; only the sound is played.
  if (interceptor == nullptr) return PlaySound();
  // A second token of the same side; the ball is caught on the line between the two. Without one,
  // the point is the interceptor's own position.
  P_GameplayUnit* reference = SelectAnother(*d.random, others, interceptor);
  const float t = d.random->NextFloat(0.3f, 0.7f);
  const FieldPoint from =
      reference != nullptr ? reference->GetPosition() : interceptor->GetPosition();
  // For example, from (0, 0) to an interceptor at (100, 0) with t 0.4 the point is (40, 0).
  const FieldPoint point = engine::Lerp(from, interceptor->GetPosition(), t);
  MoveBall(d, point, false);
  HolderToItsArea(d, play);
  // Uses the list copied at the start, which still holds the intercepting side's tokens, together
  // with the point the ball was sent to.
  ShuffleTeamAndTryMoveToBall(others, point, interceptor);
  ChangeBallControl(d, interceptor);
  PlaySound();
}
void BallStealInterceptionPlayType::PlaySound() {
  MatchAudio::PlaySound(Sound::CrowdApplause);
}

// A pass to a team-mate is cut off by the opponent nearest to that team-mate. Positions are read
// before HolderToItsArea starts moving the holder's team, so the point lies on the line of the
// pass as it was.
void BallStealBadPassPlayType::Execute(MatchSimulationPlayData& d, const ExtendedPlayData& play) {
  UnitList holders = Valid(Holder(d, play), false);
  UnitList others = Valid(Other(d, play), false);
  P_GameplayUnit* target = SelectAnother(*d.random, holders, d.unitWithBall);
  if (target == nullptr) return PlaySound();
  P_GameplayUnit* interceptor = GetClosestUnit(others, target->GetPosition());
  // Without a current holder the passer's place falls back to the target's, and the point is then
  // the target's position.
  const FieldPoint passer =
      d.unitWithBall != nullptr ? d.unitWithBall->GetPosition() : target->GetPosition();
  // Measured from the target: with the target at (0, 0), the passer at (200, 0) and a draw of 0.4,
  // the point is (80, 0).
  const FieldPoint point =
      engine::Lerp(target->GetPosition(), passer, d.random->NextFloat(0.3f, 0.7f));
  HolderToItsArea(d, play);
  if (interceptor != nullptr) ShuffleTeamAndTryMoveToBall(others, point, interceptor);
  MoveBall(d, point, false);
  // Without an interceptor the ball still flies to the point, but the holder stays the same.
  if (interceptor != nullptr) ChangeBallControl(d, interceptor);
  PlaySound();
}
void BallStealBadPassPlayType::PlaySound() {}

void BallStealKickBallOutsidePlayType::Execute(MatchSimulationPlayData& d,
                                               const ExtendedPlayData& play) {
  UnitList players = Valid(d.playerTeam, false);
  UnitList opponents = Valid(d.opponentTeam, false);
  const float s = d.random->NextFloat(0, 1) > 0.5f ? 1.f : -1.f;
  FieldRect zone;
  // The height is drawn from the area of the side without the ball.
  if (!PlayerHolds(play) && d.playerTeam)
    zone = d.playerTeam->GetFieldAreaRect(GetPlayerFieldArea(play));
  if (PlayerHolds(play) && d.opponentTeam)
    zone = d.opponentTeam->GetFieldAreaRect(GetOpponentFieldArea(play));
  // The rectangle's y is its top edge, so the draw is subtracted: y 200, height 600 and a draw of
  // 150 give 50.
  const float y = zone.y - d.random->NextFloat(0, zone.height);
  // FieldWidth reaches from the middle to one side, so on a field centred at x = 0 twice that is
  // well beyond the line. The holder is not changed here; TeamPassThrowInPlayType reads the ball's
  // position to find the side it left on.
  MoveBall(d, FieldPoint{s * 2 * d.fieldNumbers->FieldWidth, y}, false);
  ShuffleTeam(players, Keeper(d.playerTeam), d.unitWithBall);
  ShuffleTeam(opponents, Keeper(d.opponentTeam), d.unitWithBall);
  PlaySound();
}
void BallStealKickBallOutsidePlayType::PlaySound() {}

void TeamPassAdvanceLinePlayType::Execute(MatchSimulationPlayData& d,
                                          const ExtendedPlayData& play) {
  UnitList players = Valid(d.playerTeam, true);
  UnitList opponents = Valid(d.opponentTeam, true);
  // A reference, not a copy, to whichever list belongs to the holder's side.
  UnitList& holders = PlayerHolds(play) ? players : opponents;
  P_GameplayUnit* receiver = PassReceiver(d, play, holders);
  if (receiver != nullptr) {
    // The receiver runs forward, kept inside the field, and is sent off before the ball is played
    // to it.
    receiver->MoveTo(
        receiver->ClampInsideField(receiver->GetPosition() + receiver->GetAdvanceOffset()), false,
        false);
    MoveBall(d, receiver, false);
  }
  // The shuffles are given the receiver, not the passer, since it already has its own run.
  ShuffleTeam(players, Keeper(d.playerTeam), receiver);
  ShuffleTeam(opponents, Keeper(d.opponentTeam), receiver);
  PlaySound();
}
void TeamPassAdvanceLinePlayType::PlaySound() {
  MatchAudio::PlaySound(Sound::LongPass);
}

// Like TeamPassAdvanceLinePlayType, but the receiver gets no forward run before the ball is sent.
void TeamPassSidewaysPlayType::Execute(MatchSimulationPlayData& d, const ExtendedPlayData& play) {
  UnitList players = Valid(d.playerTeam, true);
  UnitList opponents = Valid(d.opponentTeam, true);
  UnitList& holders = PlayerHolds(play) ? players : opponents;
  P_GameplayUnit* receiver = PassReceiver(d, play, holders);
  MoveBall(d, receiver, false);
  ShuffleTeam(players, Keeper(d.playerTeam), receiver);
  ShuffleTeam(opponents, Keeper(d.opponentTeam), receiver);
  PlaySound();
}
void TeamPassSidewaysPlayType::PlaySound() {
  MatchAudio::PlaySound(Sound::ShortPass);
}

void TeamPassFaultPlayType::Execute(MatchSimulationPlayData& d, const ExtendedPlayData& play) {
  UnitList players = Valid(d.playerTeam, false);
  UnitList opponents = Valid(d.opponentTeam, false);
  // The foul happens at the holder, so without one nothing moves.
  if (d.unitWithBall == nullptr) return PlaySound();
  P_GameplayUnit* challenger =
      GetClosestUnit(PlayerHolds(play) ? opponents : players, d.unitWithBall->GetPosition());
  // Player tokens first, then opponents, whoever holds the ball. Only the challenger goes for the
  // holder; the rest, the holder's own side included, take their advance positions.
  for (const UnitList* list : {&players, &opponents}) {
    for (P_GameplayUnit* token : *list) {
      if (token == challenger) {
        token->MoveTo(
            token->ClampInsideField(token->GetRandomPositionAround(d.unitWithBall->GetPosition())),
            false, false);
      } else {
        token->MoveTo(token->ClampInsideField(token->GetAdvancePosition()), false, true);
      }
    }
  }
  // The ball is sent to its present holder again, because the loop may have moved that token.
  MoveBall(d, d.unitWithBall, false);
  PlaySound();
}
void TeamPassFaultPlayType::PlaySound() {}

void TeamPassThrowInPlayType::Execute(MatchSimulationPlayData& d, const ExtendedPlayData& play) {
  TeamsToTheirArea(d, play);
  P_GameplayUnit* thrower = Select(*d.random, Valid(Holder(d, play), false));
  // Both teams have already been sent to their areas by this point; without a thrower or a ball
  // only the sound follows.
  if (thrower == nullptr || d.ball == nullptr) return PlaySound();
  const FieldPoint ball = d.ball->GetPosition();
  // Here FieldWidth is the distance from the middle to a side line, not the full width.
  const float right = d.fieldNumbers->MidfieldPosition.x + d.fieldNumbers->FieldWidth;
  const float left = d.fieldNumbers->MidfieldPosition.x - d.fieldNumbers->FieldWidth;
  float ballX = ball.x;
  float throwerX = ball.x;
  if (ball.x > right) {
    ballX = right;
    // The thrower stands outside the line by its own size. With the line at 500, the ball at 1000
    // and a size of 30, the ball comes back to 500 and the thrower goes to 530.
    throwerX = right + thrower->GetSize();
  } else if (ball.x < left) {
    ballX = left;
    throwerX = left - thrower->GetSize();
  } else {
    LoggerUtil::LogWarning(LoggerTags::MatchSimulation,
                           "Something is wrong, ball is not outside the field!");
  }
  // A ball still inside the lines keeps its place, and the thrower walks to it.
  d.ball->GotoPosition({ballX, ball.y}, ballCurves, true);
  thrower->MoveTo({throwerX, ball.y}, false, true);
  ChangeBallControl(d, thrower);
  PlaySound();
}
void TeamPassThrowInPlayType::PlaySound() {
  MatchAudio::PlaySound(Sound::ShortPass);
}

void TeamPassGoalKickPlayType::Execute(MatchSimulationPlayData& d, const ExtendedPlayData& play) {
  FieldPoint spot;
  // The spot lies on the edge of the small area that faces midfield: the lower edge for the
  // opponent, the upper one for the player. With x -100, width 200 and a draw of 0.25, its x is
  // -50.
  if (!PlayerHolds(play)) {
    const FieldRect& a = d.fieldNumbers->OpponentGoalSmallArea;
    spot = {engine::Lerp(a.x, a.x + a.width, d.random->NextFloat()), a.y};
  } else {
    const FieldRect& a = d.fieldNumbers->PlayerGoalSmallArea;
    spot = {engine::Lerp(a.x, a.x + a.width, d.random->NextFloat()), a.y + a.height};
  }
  // Must come before the keeper's own move, since it also sends the tokens of the defense rows to
  // their places and would otherwise have the last word.
  TeamsToTheirArea(d, play);
  P_GameplayUnit* keeper = Keeper(Holder(d, play));
  // Puts the keeper's feet on the spot where the ball is laid.
  if (keeper != nullptr) keeper->MoveTo(spot - keeper->GetFootPosition(), false, false);
  if (d.ball) d.ball->GotoPosition(spot, ballCurves, true);
  if (keeper != nullptr) ChangeBallControl(d, keeper);
  PlaySound();
}
void TeamPassGoalKickPlayType::PlaySound() {}

// Makes a new script on each call and answers null for NONE or a value without a case, so callers
// must check. A new play type needs a case here.
std::shared_ptr<APlayTypeData> MakePlayTypeData(EExtendedPlayType type) {
  std::shared_ptr<APlayTypeData> asset;
  switch (type) {
    case EExtendedPlayType::ADVANCE_FIELD_AREA:
      asset = std::make_shared<AdvanceFieldAreaPlayType>();
      break;
    case EExtendedPlayType::BALL_STEAL_INTERCEPTION:
      asset = std::make_shared<BallStealInterceptionPlayType>();
      break;
    case EExtendedPlayType::BALL_STEAL_KICK_BALL_OUTSIDE:
      asset = std::make_shared<BallStealKickBallOutsidePlayType>();
      break;
    case EExtendedPlayType::BALL_STEAL_BAD_PASS:
      asset = std::make_shared<BallStealBadPassPlayType>();
      break;
    case EExtendedPlayType::GOAL_KICK_GOAL:
      asset = std::make_shared<GoalKickGoalPlayType>();
      break;
    case EExtendedPlayType::GOAL_KICK_MISS_GOAL:
      asset = std::make_shared<GoalKickMissGoalPlayType>();
      break;
    case EExtendedPlayType::GOAL_KICK_DEFEND:
      asset = std::make_shared<GoalKickDefendPlayType>();
      break;
    case EExtendedPlayType::TEAM_PASS_ADVANCE_LINE:
      asset = std::make_shared<TeamPassAdvanceLinePlayType>();
      break;
    case EExtendedPlayType::TEAM_PASS_SIDEWAYS:
      asset = std::make_shared<TeamPassSidewaysPlayType>();
      break;
    case EExtendedPlayType::TEAM_PASS_FAULT:
      asset = std::make_shared<TeamPassFaultPlayType>();
      break;
    case EExtendedPlayType::TEAM_PASS_THROW_IN:
      asset = std::make_shared<TeamPassThrowInPlayType>();
      break;
    case EExtendedPlayType::TEAM_PASS_GOAL_KICK:
      asset = std::make_shared<TeamPassGoalKickPlayType>();
      break;
    case EExtendedPlayType::MIDFIELD_KICK_OFF:
      asset = std::make_shared<MidfieldKickoffPlayType>();
      break;
    case EExtendedPlayType::GOAL_FEEDBACK:
      asset = std::make_shared<GoalFeedbackPlayType>();
      break;
    case EExtendedPlayType::FAULT_FEEDBACK:
      asset = std::make_shared<FaultFeedbackPlayType>();
      break;
    case EExtendedPlayType::NONE:
      break;
  }
  // Set here rather than in the script classes, so a script made directly with make_shared does
  // not get its type from this function.
  if (asset) asset->playType = type;
  return asset;
}

}  // namespace zq
