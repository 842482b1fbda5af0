// Scripted plays of the tutorial and predefined matches.
//
// A script is a list of play types (advance, steal, restart after a goal); PredefinedMatchPlays
// turns it into the PlayData put in front of a half, each play derived from the previous one.
// Normal matches use an empty PredefinedMatchPlays.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "match/engine/simulation/play_data.h"

namespace zq {

struct MatchPlays {
  enum class PlayTypes : int32_t { Advance = 0, Steal = 1, AfterGoal = 2 };
  // The scripted play types of one half.
  std::vector<PlayTypes> _plays;
};

struct CompleteMatchPlays {
  MatchPlays _firstTime;
  MatchPlays _secondTime;
};

// The configuration of scripted matches: the tutorial match and the predefined matches.
struct ForcedMatchPlays {
  CompleteMatchPlays _tutorialMatch;
  std::vector<CompleteMatchPlays> _predefinedMatches;
};

class PredefinedMatchPlays {
 public:
  // No plays.
  PredefinedMatchPlays() = default;
  // One play per scripted type, each derived from the previous (the first from initialPlay).
  // nullopt (with *error set) when the script holds an unknown play type.
  static std::optional<PredefinedMatchPlays> Create(const PlayData& initialPlay,
                                                    const std::vector<MatchPlays::PlayTypes>& types,
                                                    std::string* error = nullptr);

  const std::vector<PlayData>& _plays() const { return plays_; }

  // Advance: DEFENSE to MIDFIELD, MIDFIELD to ATTACK; in ATTACK a goal for the side in control.
  static PlayData CreateAdvancePlay(const PlayData& previous);
  // Steal: the ball to the other side, the area seen from the new side.
  static PlayData CreateBallStealPlay(const PlayData& previous);
  // After a goal: MIDFIELD, ball to the other side; after a play without goal, logged and kept.
  static PlayData CreateAfterGoalPlay(const PlayData& previous);
  static PlayData CopyPlayFromLastPlay(const PlayData& previous) { return previous; }

 private:
  std::vector<PlayData> plays_;
};

}  // namespace zq
