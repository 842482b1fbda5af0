/*
 * Runs one play of the match simulation and gives the concrete plays their shared tools.
 * PlayType::Execute records who has the ball and where, then hands over to its playTypeData. The
 * helpers move ball and tokens, choose tokens at random or by distance, and translate field areas
 * between the two teams. data.unitWithBall is the shared record of the current holder, and
 * ChangeBallControl keeps it in step with the tokens' own control flags. A play's fieldArea is
 * seen from the side of the team holding the ball.
 */
#include "match/scene/a_play_type_data.h"

#include <algorithm>
#include <limits>

#include "frame/logging/logger_util.h"
#include "match/scene/p_gameplay_ball.h"
#include "match/scene/p_gameplay_unit.h"
#include "match/scene/p_match_stats.h"
#include "match/scene/p_team_manager.h"

namespace zq {

namespace {

// Each row pairs a name with its enum value as text and serves both lookups, so a new play type
// needs a row here with the same number as the enum.
const char* const kTypeNames[][2] = {
    {"NONE", "0"},
    {"ADVANCE_FIELD_AREA", "1"},
    {"BALL_STEAL_INTERCEPTION", "10"},
    {"BALL_STEAL_KICK_BALL_OUTSIDE", "11"},
    {"BALL_STEAL_BAD_PASS", "12"},
    {"GOAL_KICK_GOAL", "20"},
    {"GOAL_KICK_MISS_GOAL", "21"},
    {"GOAL_KICK_DEFEND", "22"},
    {"TEAM_PASS_ADVANCE_LINE", "30"},
    {"TEAM_PASS_SIDEWAYS", "31"},
    {"TEAM_PASS_FAULT", "32"},
    {"TEAM_PASS_THROW_IN", "33"},
    {"TEAM_PASS_GOAL_KICK", "34"},
    {"MIDFIELD_KICK_OFF", "40"},
    {"GOAL_FEEDBACK", "41"},
    {"FAULT_FEEDBACK", "42"},
};

}  // namespace

const char* ToString(EExtendedPlayType type) {
  const std::string number = std::to_string(static_cast<int32_t>(type));
  for (const auto& entry : kTypeNames) {
    if (number == entry[1]) return entry[0];
  }
  return "UNKNOWN";
}

// The match is exact, including case. An unknown name gives NONE, which callers cannot tell from
// the name "NONE" itself.
EExtendedPlayType ExtendedPlayTypeFromName(const std::string& name) {
  for (const auto& entry : kTypeNames) {
    if (name == entry[0]) return static_cast<EExtendedPlayType>(std::stoi(entry[1]));
  }
  return EExtendedPlayType::NONE;
}

std::string ExtendedPlayData::ToString() const {
  return std::string("[ExtendedPlayData] FieldArea = ") +
         GlobalValues::Formation::ToString(fieldArea) +
         " :: BallControlPlayer = " + zq::ToString(ballControllPlayer) +
         " :: ExtendedPlayType = " + zq::ToString(extendedPlayType);
}

// Ball control and field-area statistics are set before the play runs, so its code already sees
// them updated. A missing team, statistics object or playTypeData skips just its own step.
void PlayType::Execute(MatchSimulationPlayData& data) {
  P_TeamManager* holder = extendedPlayData.ballControllPlayer == EPlayerType::PLAYER
                              ? data.playerTeam
                              : data.opponentTeam;
  if (holder != nullptr) holder->SetBallControl();
  if (data.matchStats != nullptr) {
    data.matchStats->SetFieldAreaValues(extendedPlayData.ballControllPlayer,
                                        extendedPlayData.fieldArea);
  }
  if (playTypeData) playTypeData->Execute(data, extendedPlayData);
}

// Reads the type from playTypeData, not from extendedPlayData.extendedPlayType, which is the one
// the log text prints.
EExtendedPlayType PlayType::GetExtendedPlayType() const {
  return playTypeData ? playTypeData->playType : EExtendedPlayType::NONE;
}

bool PlayType::GetFollowUpPlay() const {
  return playTypeData && !playTypeData->followUpPlays.empty();
}

void APlayTypeData::ChangeBallControl(MatchSimulationPlayData& data, P_GameplayUnit* token) {
  // The old holder is released before the new one takes control; in the other order, a token that
  // already had the ball would end up without it. A null token leaves nobody in control.
  if (data.unitWithBall != nullptr) data.unitWithBall->SetBallControl(false, false);
  if (token != nullptr) token->SetBallControl(true, false);
  data.unitWithBall = token;
}

void APlayTypeData::MoveBall(MatchSimulationPlayData& data, P_GameplayUnit* token,
                             bool instant) const {
  // With no token nothing changes: the former holder keeps control and the ball stays where it is.
  if (token == nullptr) return;
  ChangeBallControl(data, token);
  MoveBall(data, token->BallControlPosition, instant);
}

void APlayTypeData::MoveBall(MatchSimulationPlayData& data, FieldPoint position,
                             bool instant) const {
  if (data.ball != nullptr) data.ball->GotoPosition(position, ballCurves, instant);
}

P_GameplayUnit* APlayTypeData::GetClosestUnit(const UnitList& list, FieldPoint reference) {
  P_GameplayUnit* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (P_GameplayUnit* token : list) {
    const FieldPoint d = token->GetPosition() - reference;
    // The squared distance gives the same ranking without a square root: an offset of (3, 4)
    // counts as 25. On a tie the earlier token stays, and an empty list gives nullptr.
    const float distance = d.x * d.x + d.y * d.y;
    if (distance < bestDistance) {
      best = token;
      bestDistance = distance;
    }
  }
  return best;
}

void APlayTypeData::ShuffleTeam(const UnitList& list, P_GameplayUnit* goalkeeper,
                                P_GameplayUnit* exclude) {
  for (P_GameplayUnit* token : list) {
    if (token == exclude) continue;
    const FieldPoint around = token->GetRandomPositionAround();
    const FieldPoint target =
        token == goalkeeper ? token->ClampInsideSmallArea(around) : token->ClampInsideField(around);
    token->MoveTo(target, false, true);
  }
}

void APlayTypeData::ShuffleTeamAndTryMoveToBall(const UnitList& list, FieldPoint futureBallPosition,
                                                P_GameplayUnit* unitWithBall) {
  for (P_GameplayUnit* token : list) {
    if (token == unitWithBall) {
      // Subtracting the foot position brings the foot, not the token's origin, to the ball: for a
      // ball at (10, 5) and a foot at (1, 0) the target is (9, 5) before clamping.
      token->MoveTo(token->ClampInsideField(futureBallPosition - token->GetFootPosition()), false,
                    false);
    } else {
      token->MoveTo(token->ClampInsideField(token->GetRandomPositionAround()), false, true);
    }
  }
}

void APlayTypeData::ShuffleTeamWithAdvanceChance(const UnitList& list, P_GameplayUnit* goalkeeper,
                                                 P_GameplayUnit* exclude, FGRandom& random,
                                                 float advanceChance) {
  for (P_GameplayUnit* token : list) {
    // Drawn before the exclude and goalkeeper tests, so this loop takes one number per token
    // whoever is skipped. Moving it below them would shift the later results of the same random
    // sequence.
    const float u = random.NextFloat();
    if (token == exclude) continue;
    if (token == goalkeeper) {
      token->MoveTo(token->ClampInsideSmallArea(token->GetRandomPositionAround()), false, true);
    } else if (advanceChance < u) {
      token->MoveTo(
          token->ClampInsideField(token->GetRandomPositionAround(token->GetAdvancePosition())),
          false, true);
    } else {
      token->MoveTo(token->ClampInsideField(token->GetRandomPositionAround()), false, true);
    }
  }
}

P_GameplayUnit* APlayTypeData::Select(FGRandom& random, const UnitList& list) {
  if (list.empty()) {
    LoggerUtil::LogWarning(LoggerTags::MatchSimulation, "No token to select for the play");
    return nullptr;
  }
  // The index is valid only if NextInt leaves out its upper bound. An empty list returns earlier
  // and uses up no random number.
  return list[static_cast<size_t>(random.NextInt(0, static_cast<int32_t>(list.size())))];
}

// Takes exclude out of the caller's list for the draw and then puts it back at the end, so the
// order changes: excluding A from [A, B, C] leaves [B, C, A], and later index draws see that
// order. When exclude is the sole entry, the draw finds an empty list and returns nullptr, but
// exclude is still restored. If it is not in the list, the draw covers the whole list.
P_GameplayUnit* APlayTypeData::SelectAnother(FGRandom& random, UnitList& list,
                                             P_GameplayUnit* exclude) {
  auto it = std::find(list.begin(), list.end(), exclude);
  if (it == list.end()) {
    LoggerUtil::LogWarning(LoggerTags::MatchSimulation, "Item Not Found in List :: {0}",
                           exclude != nullptr ? exclude->ToString() : std::string("null"));
    return Select(random, list);
  }
  list.erase(it);
  P_GameplayUnit* picked = Select(random, list);
  list.push_back(exclude);
  return picked;
}

// Midfield is the same area for both teams, so it maps to itself, and inverting twice gives the
// first area back.
EFieldAreas APlayTypeData::Inverse(EFieldAreas area) {
  switch (area) {
    case EFieldAreas::DEFENSE:
      return EFieldAreas::ATTACK;
    case EFieldAreas::ATTACK:
      return EFieldAreas::DEFENSE;
    default:
      return area;
  }
}

// ATTACK is the last area and stays ATTACK.
EFieldAreas APlayTypeData::Advance(EFieldAreas area) {
  return area == EFieldAreas::DEFENSE ? EFieldAreas::MIDFIELD : EFieldAreas::ATTACK;
}

// When the opponent holds the ball in its ATTACK area, the result for the player is DEFENSE.
EFieldAreas APlayTypeData::GetPlayerFieldArea(const ExtendedPlayData& play) {
  return play.ballControllPlayer == EPlayerType::PLAYER ? play.fieldArea : Inverse(play.fieldArea);
}

EFieldAreas APlayTypeData::GetOpponentFieldArea(const ExtendedPlayData& play) {
  return play.ballControllPlayer == EPlayerType::OPPONENT ? play.fieldArea
                                                          : Inverse(play.fieldArea);
}

EFieldAreas APlayTypeData::GetPlayerAdvanceFieldArea(const ExtendedPlayData& play) {
  // The step forward is taken from the holder's side before any inversion. An opponent in DEFENSE
  // advances to MIDFIELD, which is MIDFIELD for the player too; inverting first would give ATTACK.
  const EFieldAreas a = Advance(play.fieldArea);
  return play.ballControllPlayer == EPlayerType::PLAYER ? a : Inverse(a);
}

EFieldAreas APlayTypeData::GetOpponentAdvanceFieldArea(const ExtendedPlayData& play) {
  // A player advancing from MIDFIELD reaches ATTACK, which the opponent sees as DEFENSE.
  const EFieldAreas a = Advance(play.fieldArea);
  return play.ballControllPlayer == EPlayerType::OPPONENT ? a : Inverse(a);
}

}  // namespace zq
