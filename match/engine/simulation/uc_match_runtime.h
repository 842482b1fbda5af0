// UC_MatchRuntime: simulates one half of a match.
//
// RunMatch walks a chain of plays in which the side with the ball tries to move it from its own
// third to midfield, to attack and into the goal; each step is a weighted roll between the two
// line-ups' field-area values, drawn from the match's generator (one draw per roll; a restart
// after a goal draws nothing). The plays continue from the kick-off play: scripted plays are put
// in front and count toward the half's length, but the simulated turns chain from the initial
// play, not from the last scripted one.
//
//   UC_MatchRuntime runtime;
//   auto half = runtime.RunMatch(input, PredefinedMatchPlays());
//   half->CountPlayerGoals();
#pragma once

#include <map>
#include <memory>

#include "match/engine/random/fg_random.h"
#include "match/engine/simulation/match_input.h"
#include "match/engine/simulation/match_time_output.h"
#include "match/engine/simulation/predefined_match_plays.h"

namespace zq {

class UC_MatchRuntime {
 public:
  using PlayData = zq::PlayData;
  using EGoalScored = zq::EGoalScored;

  // The half's output: the initial play, the scripted plays, then simulated turns until the list
  // holds turnCount + 1 plays. The runtime forgets the input's line-ups afterwards.
  std::shared_ptr<MatchTimeOutput> RunMatch(const MatchInput& input,
                                            const PredefinedMatchPlays& predefinedPlays);

  // The next play after play.
  PlayData Turn(const PlayData& play);
  // Whether the side with the ball, with value p1 against p2, succeeds: a = floor(1000 p1),
  // b = floor(1000 p2), r = NextInt(0, a + b), success when r <= a. Certain when b is 0.
  bool RollFor(float p1, float p2);

  // Drops the line-ups and the generator.
  void OnRecycled();

 private:
  float AreaValue(EPlayerType side, EFieldAreas area, EStatType stat) const;

  std::map<EPlayerType, std::shared_ptr<LineUp>> lineUps;
  std::shared_ptr<FGRandom> random;
};

}  // namespace zq
