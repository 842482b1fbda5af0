/*
 * Expands a list of scripted play types into concrete plays, starting from a given initial play.
 * Create picks one of the static builders for each type and feeds its result to the next step, so
 * the order of the script decides each area, side and goal. The builders hold no state and draw no
 * random numbers, so a script gives the same plays each time.
 */
#include "match/engine/simulation/predefined_match_plays.h"

#include "match/engine/internal/log.h"

namespace zq {

std::optional<PredefinedMatchPlays> PredefinedMatchPlays::Create(
    const PlayData& initialPlay, const std::vector<MatchPlays::PlayTypes>& types,
    std::string* error) {
  PredefinedMatchPlays out;
  out.plays_.reserve(types.size());
  PlayData previous = initialPlay;
  for (MatchPlays::PlayTypes type : types) {
    PlayData next;
    switch (type) {
      case MatchPlays::PlayTypes::Advance:
        next = CreateAdvancePlay(previous);
        break;
      case MatchPlays::PlayTypes::Steal:
        next = CreateBallStealPlay(previous);
        break;
      case MatchPlays::PlayTypes::AfterGoal:
        next = CreateAfterGoalPlay(previous);
        break;
      // One unknown type rejects the whole script; the plays built so far are dropped with out.
      default:
        if (error != nullptr) {
          *error = "unknown scripted play type " + std::to_string(static_cast<int32_t>(type));
        }
        return std::nullopt;
    }
    out.plays_.push_back(next);
    // From MIDFIELD with PLAYER in control, Advance, Advance, AfterGoal gives ATTACK, then a
    // PLAYER goal in ATTACK, then MIDFIELD with OPPONENT in control.
    previous = next;
  }
  return out;
}

PlayData PredefinedMatchPlays::CreateAdvancePlay(const PlayData& previous) {
  PlayData next = previous;
  switch (previous.fieldArea) {
    case EFieldAreas::DEFENSE:
      next.fieldArea = EFieldAreas::MIDFIELD;
      break;
    case EFieldAreas::MIDFIELD:
      next.fieldArea = EFieldAreas::ATTACK;
      break;
    case EFieldAreas::ATTACK:
      // The area stays ATTACK and the goal stays set in the copied play until an AfterGoal step
      // resets it.
      next.goalScored =
          previous.ballControl == EPlayerType::PLAYER ? EGoalScored::PLAYER : EGoalScored::OPPONENT;
      break;
  }
  return next;
}

PlayData PredefinedMatchPlays::CreateBallStealPlay(const PlayData& previous) {
  PlayData next = previous;
  switch (previous.fieldArea) {
    // Areas are seen from the side in control, so the loser's DEFENSE is the stealer's ATTACK;
    // MIDFIELD is the same for both.
    case EFieldAreas::DEFENSE:
      next.fieldArea = EFieldAreas::ATTACK;
      break;
    case EFieldAreas::MIDFIELD:
      break;
    case EFieldAreas::ATTACK:
      next.fieldArea = EFieldAreas::DEFENSE;
      break;
    // An unknown area returns before the ball changes sides, leaving the play as it was.
    default:
      return next;
  }
  next.ballControl = OtherSide(previous.ballControl);
  return next;
}

PlayData PredefinedMatchPlays::CreateAfterGoalPlay(const PlayData& previous) {
  PlayData next = previous;
  // Cleared before the test below, so both return paths give a play without a goal.
  next.goalScored = EGoalScored::NO;
  if (previous.goalScored == EGoalScored::NO) {
    internal::LogError(internal::LogTag::Default, "CreateAfterGoalPlay from incorrect play");
    return next;
  }
  next.fieldArea = EFieldAreas::MIDFIELD;
  next.ballControl = OtherSide(previous.ballControl);
  return next;
}

}  // namespace zq
