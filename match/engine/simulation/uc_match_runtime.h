// UC_MatchRuntime: simulates one half of a match.
//
// RunMatch walks a chain of plays in which the side with the ball tries to move it from its own
// third to midfield, to attack and into the goal; each step is a weighted roll between the two
// line-ups' field-area values, drawn from the match's generator (one draw per roll; a restart
// after a goal draws nothing). The plays continue from the kick-off play: scripted plays are put
// in front and count toward the half's length, but the simulated turns chain from the initial
// play, not from the last scripted one.
//
//   auto half = ObjectPool::Get<UC_MatchRuntime>()->RunMatch(input, PredefinedMatchPlays());
//   half->CountPlayerGoals();
//
// A pooled use case: it goes back to the pool as soon as RunMatch returns.
#pragma once

#include <map>
#include <memory>

#include "frame/pool/poolable_class.h"
#include "match/engine/random/fg_random.h"
#include "match/engine/simulation/match_input.h"
#include "match/engine/simulation/match_time_output.h"
#include "match/engine/simulation/predefined_match_plays.h"

namespace zq {

class UC_MatchRuntime : public PoolableClass {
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
  // b = floor(1000 p2) as 32-bit integers (saturating, negatives as 0), r = NextInt(0, a + b),
  // success when r <= a. Certain when b is 0. Where a + b exceeds the 32-bit range the one draw
  // u is reduced as r = u mod (a + b) in 64 bits, so the chance stays (a + 1) / (a + b).
  bool RollFor(float p1, float p2);

  // Drops the line-ups and the generator.
  void OnRecycled() override;

 private:
  float AreaValue(EPlayerType side, EFieldAreas area, EStatType stat) const;

  std::map<EPlayerType, std::shared_ptr<LineUp>> lineUps;
  std::shared_ptr<FGRandom> random;
};

}  // namespace zq
