// MatchInput: what a match is simulated from.
//
// Built once per match from the server's match info. The generator is shared: both halves'
// simulation and the match scene's presentation draw from it in the order they run, so it is held
// by pointer and never reset between the halves.
#pragma once

#include <cstdint>
#include <memory>

#include "match/engine/lineup/line_up.h"
#include "match/engine/random/fg_random.h"
#include "match/engine/simulation/play_data.h"
#include "match/engine/simulation/player_match_stats.h"

namespace zq {

struct MatchInput {
  static constexpr int kTurnsPerHalf = 15;

  PlayerMatchStats playerStats;
  PlayerMatchStats opponentStats;
  // The line-ups the rolls read; the scene replaces the player's after substitutions.
  std::shared_ptr<LineUp> playerLineUp;
  std::shared_ptr<LineUp> opponentLineUp;
  // Simulated turns per half.
  int turnCount = kTurnsPerHalf;
  // The kick-off play: MIDFIELD, the side the server names, no goal.
  PlayData initialState;
  std::shared_ptr<FGRandom> random;
  uint32_t matchSeed = 0;
  int32_t matchId = 0;
  bool isInitialMatch = false;
  bool isPredefinedMatch = false;
};

}  // namespace zq
