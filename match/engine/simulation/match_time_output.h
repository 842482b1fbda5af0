// MatchTimeOutput and MatchResult: one simulated half, and the whole match.
//
// A half holds both line-ups (the live objects, not copies), its plays (the first is the half's
// initial play) and the generator's GetSeed() when the half ended. A MatchResult pairs the two
// halves; its display statistics (shots, passes, possession) are drawn from a general-purpose
// random source and vary between calls, while the goals and the result never do.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "match/engine/lineup/line_up.h"
#include "match/engine/simulation/match_stats_random.h"
#include "match/engine/simulation/play_data.h"

namespace zq {

class MatchTimeOutput {
 public:
  int32_t matchId = 0;
  uint32_t randomSeed = 0;
  std::shared_ptr<LineUp> playerLineUp;
  std::shared_ptr<LineUp> opponentLineUp;
  std::vector<PlayData> playList;

  MatchTimeOutput() = default;
  MatchTimeOutput(int32_t id, uint32_t seed, std::shared_ptr<LineUp> player,
                  std::shared_ptr<LineUp> opponent, std::vector<PlayData> plays)
      : matchId(id),
        randomSeed(seed),
        playerLineUp(std::move(player)),
        opponentLineUp(std::move(opponent)),
        playList(std::move(plays)) {}
  virtual ~MatchTimeOutput() = default;

  virtual int CountPlayerGoals() const;
  virtual int CountOpponentGoals() const;
  // Plays in the player's own third, in midfield, and in the opponent's third.
  int CountDefensePlays() const;
  int CountMidfieldPlays() const;
  int CountAttackPlays() const;

  // "id p,o,goals,goals,defense,midfield,attack\r\n".
  std::string ToString() const;
  std::string ToFriendlyString() const;
};

// Display statistics of a match. Possession fields are counts, not percentages.
struct MatchStats {
  int32_t PlayerPossession = 0;
  int32_t PlayerGoals = 0;
  int32_t PlayerShoots = 0;
  int32_t PlayerPasses = 0;
  int32_t PlayerPassesAttempt = 0;
  int32_t OpponentPossession = 0;
  int32_t OpponentGoals = 0;
  int32_t OpponentShoots = 0;
  int32_t OpponentPasses = 0;
  int32_t OpponentPassesAttempt = 0;
};

class MatchResult {
 public:
  int32_t MatchId = 0;
  uint32_t RandomSeed = 0;

  MatchResult(std::shared_ptr<MatchTimeOutput> firstTime,
              std::shared_ptr<MatchTimeOutput> secondTime);
  MatchResult(const MatchResult& other) = default;
  virtual ~MatchResult() = default;

  const std::shared_ptr<MatchTimeOutput>& FirstTime() const { return _firtTimeOutput; }
  const std::shared_ptr<MatchTimeOutput>& SecondTime() const { return _secondTimeOutput; }
  // The first half's plays followed by the second half's.
  const std::vector<PlayData>& PlayList() const { return _playList; }

  virtual MatchStats GetMatchStats(MatchStatsRandom& random) const;
  MatchStats GetMatchStats() const { return GetMatchStats(MatchStatsRandom::Default()); }
  std::string ToString() const;

 protected:
  std::vector<PlayData> _playList;
  std::shared_ptr<MatchTimeOutput> _firtTimeOutput;
  std::shared_ptr<MatchTimeOutput> _secondTimeOutput;
};

}  // namespace zq
