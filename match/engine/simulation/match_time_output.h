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
#include "records/match_records.h"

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
  // VICTORY when the player scored more, DRAW when equal, else DEFEAT.
  Server::EMatchResult GetMatchResult() const;
  std::string ToString() const;

 protected:
  std::vector<PlayData> _playList;
  std::shared_ptr<MatchTimeOutput> _firtTimeOutput;
  std::shared_ptr<MatchTimeOutput> _secondTimeOutput;
};

// A half whose goal counts are forced (tutorial and cheat results).
class MatchTimeOutputCheated : public MatchTimeOutput {
 public:
  using MatchTimeOutput::MatchTimeOutput;
  explicit MatchTimeOutputCheated(const MatchTimeOutput& half) : MatchTimeOutput(half) {}

  void SetGoals(int player, int opponent) {
    _playerGoals = player;
    _opponentGoals = opponent;
  }
  int CountPlayerGoals() const override { return _playerGoals; }
  int CountOpponentGoals() const override { return _opponentGoals; }

 private:
  int _playerGoals = 0;
  int _opponentGoals = 0;
};

// A match whose result is forced: the statistics report the forced goals, the first half's
// override carries them and the second half's counts 0 and 0.
class MatchOutputCheated : public MatchResult {
 public:
  // Wraps both halves of a result.
  MatchOutputCheated(const MatchResult& result, Server::EMatchResult forced);
  // Pairs the first half with an empty second half (same match id, line-ups and seed).
  MatchOutputCheated(const MatchTimeOutput& firstTime, Server::EMatchResult forced);
  MatchOutputCheated(const MatchTimeOutput& firstTime, const MatchTimeOutput& secondTime,
                     Server::EMatchResult forced);

  // DEFEAT 1-2, DRAW 1-1, VICTORY 2-1, SHOW_RESULTS the plain statistics' goals, else 0-0.
  void SetFakeResult(Server::EMatchResult result);
  MatchStats GetMatchStats(MatchStatsRandom& random) const override;
  using MatchResult::GetMatchStats;

 private:
  int _playerGoals = 0;
  int _opponentGoals = 0;
};

}  // namespace zq
