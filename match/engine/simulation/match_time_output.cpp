#include "match/engine/simulation/match_time_output.h"

#include <algorithm>

#include "match/engine/internal/float_convert.h"

namespace zq {

int MatchTimeOutput::CountPlayerGoals() const {
  return static_cast<int>(std::count_if(playList.begin(), playList.end(), [](const PlayData& p) {
    return p.goalScored == EGoalScored::PLAYER;
  }));
}

int MatchTimeOutput::CountOpponentGoals() const {
  return static_cast<int>(std::count_if(playList.begin(), playList.end(), [](const PlayData& p) {
    return p.goalScored == EGoalScored::OPPONENT;
  }));
}

int MatchTimeOutput::CountDefensePlays() const {
  int n = 0;
  for (const PlayData& p : playList) {
    if ((p.fieldArea == EFieldAreas::DEFENSE && p.ballControl == EPlayerType::PLAYER) ||
        (p.fieldArea == EFieldAreas::ATTACK && p.ballControl == EPlayerType::OPPONENT)) {
      ++n;
    }
  }
  return n;
}

int MatchTimeOutput::CountAttackPlays() const {
  int n = 0;
  for (const PlayData& p : playList) {
    if ((p.fieldArea == EFieldAreas::ATTACK && p.ballControl == EPlayerType::PLAYER) ||
        (p.fieldArea == EFieldAreas::DEFENSE && p.ballControl == EPlayerType::OPPONENT)) {
      ++n;
    }
  }
  return n;
}

int MatchTimeOutput::CountMidfieldPlays() const {
  int n = 0;
  for (const PlayData& p : playList) {
    if (p.fieldArea == EFieldAreas::MIDFIELD) ++n;
  }
  return n;
}

std::string MatchTimeOutput::ToString() const {
  int p = playerLineUp ? playerLineUp->id() : 0;
  int o = opponentLineUp ? opponentLineUp->id() : 0;
  return std::to_string(matchId) + " " + std::to_string(p) + "," + std::to_string(o) + "," +
         std::to_string(CountPlayerGoals()) + "," + std::to_string(CountOpponentGoals()) + "," +
         std::to_string(CountDefensePlays()) + "," + std::to_string(CountMidfieldPlays()) + "," +
         std::to_string(CountAttackPlays()) + "\r\n";
}

std::string MatchTimeOutput::ToFriendlyString() const {
  return "Player " + std::to_string(CountPlayerGoals()) + " X " +
         std::to_string(CountOpponentGoals()) + " Opponent :: Plays Defense (" +
         std::to_string(CountDefensePlays()) + "), MidField (" +
         std::to_string(CountMidfieldPlays()) + "), Attack (" + std::to_string(CountAttackPlays()) +
         ")";
}

MatchResult::MatchResult(std::shared_ptr<MatchTimeOutput> firstTime,
                         std::shared_ptr<MatchTimeOutput> secondTime)
    : _firtTimeOutput(std::move(firstTime)), _secondTimeOutput(std::move(secondTime)) {
  if (_firtTimeOutput != nullptr) {
    MatchId = _firtTimeOutput->matchId;
    RandomSeed = _firtTimeOutput->randomSeed;
    _playList = _firtTimeOutput->playList;
  }
  if (_secondTimeOutput != nullptr) {
    _playList.insert(_playList.end(), _secondTimeOutput->playList.begin(),
                     _secondTimeOutput->playList.end());
  }
}

MatchStats MatchResult::GetMatchStats(MatchStatsRandom& random) const {
  struct Side {
    int32_t possession = 0;
    int32_t attackPlays = 0;
    int64_t passes = 0;
    int32_t goals = 0;
  };
  Side sides[2];
  for (size_t i = 0; i < _playList.size(); ++i) {
    const PlayData& play = _playList[i];
    if (play.goalScored == EGoalScored::PLAYER) {
      ++sides[0].goals;
      continue;
    }
    if (play.goalScored == EGoalScored::OPPONENT) {
      ++sides[1].goals;
      continue;
    }
    Side& s = sides[play.ballControl == EPlayerType::PLAYER ? 0 : 1];
    bool keptBall = i > 0 && _playList[i - 1].ballControl == play.ballControl;
    if (i > 0) s.possession += keptBall ? 2 : 1;
    if (play.fieldArea == EFieldAreas::ATTACK) ++s.attackPlays;
    float v;
    if (i == 0 || keptBall) {
      v = 2.0f * random.Range(0.5f * static_cast<float>(s.possession), 15.0f);
    } else {
      v = 2.0f * static_cast<float>(random.Range(s.possession, 30));
    }
    s.passes += internal::RoundToInt(v);
  }
  auto shots = [](const Side& own, const Side& other) {
    int64_t t = own.attackPlays;
    int64_t v =
        own.goals > other.goals ? (own.goals - other.goals) * t : 2 * t - own.goals + other.goals;
    return static_cast<int32_t>(std::clamp<int64_t>(v, 0, INT32_MAX));
  };
  auto attempts = [&random](int32_t n) {
    float extra = random.Range(static_cast<float>(n) / 5.0f, static_cast<float>(n) / 3.0f);
    return std::max(n, 340) + internal::RoundToInt(extra);
  };
  MatchStats stats;
  stats.PlayerPossession = sides[0].possession;
  stats.PlayerGoals = sides[0].goals;
  stats.PlayerShoots = shots(sides[0], sides[1]);
  stats.PlayerPasses = static_cast<int32_t>(std::min<int64_t>(sides[0].passes, INT32_MAX));
  stats.PlayerPassesAttempt = attempts(stats.PlayerPasses);
  stats.OpponentPossession = sides[1].possession;
  stats.OpponentGoals = sides[1].goals;
  stats.OpponentShoots = shots(sides[1], sides[0]);
  stats.OpponentPasses = static_cast<int32_t>(std::min<int64_t>(sides[1].passes, INT32_MAX));
  stats.OpponentPassesAttempt = attempts(stats.OpponentPasses);
  return stats;
}

std::string MatchResult::ToString() const {
  return "First time: " + (_firtTimeOutput ? _firtTimeOutput->ToString() : std::string()) +
         " Second time: " + (_secondTimeOutput ? _secondTimeOutput->ToString() : std::string());
}

}  // namespace zq
