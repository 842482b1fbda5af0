/*
 * Counts goals and plays per half, joins two halves into one play list, and derives display
 * statistics and the result from it. GetMatchStats walks that list once, keeping a running tally
 * per side, and GetMatchResult compares the goals it reports. The forced variant copies the halves
 * into types with settable goal counts and overrides the statistics, so the text output and the
 * result both follow the forced score while the play list stays as simulated.
 */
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
    // The field area is seen from the side holding the ball, so the opponent in ATTACK is in the
    // player's own third. Goal plays and the initial play count here too.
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
  // A half without line-ups prints 0 for their ids. The goal counts below are virtual, so a forced
  // half prints its forced score.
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
  // The match id and seed come from the first half alone and stay 0 without it. The plays are
  // copied, so later changes to a half's list don't reach this one.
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
    // A goal play adds no possession, attack play or passes, but it still serves as the previous
    // play when the next one is compared.
    if (play.goalScored == EGoalScored::PLAYER) {
      ++sides[0].goals;
      continue;
    }
    if (play.goalScored == EGoalScored::OPPONENT) {
      ++sides[1].goals;
      continue;
    }
    Side& s = sides[play.ballControl == EPlayerType::PLAYER ? 0 : 1];
    // Keeping the ball earns 2 and winning it 1, while the very first play earns nothing. Plays by
    // player, player, opponent give possession 2 to 1.
    bool keptBall = i > 0 && _playList[i - 1].ballControl == play.ballControl;
    if (i > 0) s.possession += keptBall ? 2 : 1;
    if (play.fieldArea == EFieldAreas::ATTACK) ++s.attackPlays;
    float v;
    // The possession just updated sets the lower bound, so passes per play tend to grow. With
    // possession 4, a kept ball draws 2 to 15 and adds 4 to 30 passes; with possession 3, a won
    // ball draws 3 to 29 and adds 6 to 58.
    if (i == 0 || keptBall) {
      v = 2.0f * random.Range(0.5f * static_cast<float>(s.possession), 15.0f);
    } else {
      v = 2.0f * static_cast<float>(random.Range(s.possession, 30));
    }
    s.passes += internal::RoundToInt(v);
  }
  auto shots = [](const Side& own, const Side& other) {
    int64_t t = own.attackPlays;
    // A leading side gets its goal margin times its attack plays; otherwise it gets twice its
    // attack plays plus its deficit. At 3-1 with 4 and 5 attack plays, that is 2 * 4 = 8 and 2 * 5
    // - 1 + 3 = 12.
    int64_t v =
        own.goals > other.goals ? (own.goals - other.goals) * t : 2 * t - own.goals + other.goals;
    return static_cast<int32_t>(std::clamp<int64_t>(v, 0, INT32_MAX));
  };
  auto attempts = [&random](int32_t n) {
    // Attempts never fall below the passes made: 300 passes give 340 plus 60 to 100, so 400 to
    // 440.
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

Server::EMatchResult MatchResult::GetMatchResult() const {
  // The virtual call lets a forced match decide by its forced goals. It draws from the display
  // source, so asking for the result leaves the match generator untouched.
  MatchStats stats = GetMatchStats();
  if (stats.PlayerGoals > stats.OpponentGoals) return Server::EMatchResult::VICTORY;
  if (stats.PlayerGoals == stats.OpponentGoals) return Server::EMatchResult::DRAW;
  return Server::EMatchResult::DEFEAT;
}

std::string MatchResult::ToString() const {
  return "First time: " + (_firtTimeOutput ? _firtTimeOutput->ToString() : std::string()) +
         " Second time: " + (_secondTimeOutput ? _secondTimeOutput->ToString() : std::string());
}

namespace {

// A missing half becomes an empty one, so SetFakeResult has two halves to write to. Only the base
// part is copied: goals forced on the source half are not carried over.
std::shared_ptr<MatchTimeOutputCheated> Cheated(const MatchTimeOutput* half) {
  return half != nullptr ? std::make_shared<MatchTimeOutputCheated>(*half)
                         : std::make_shared<MatchTimeOutputCheated>();
}

std::shared_ptr<MatchTimeOutputCheated> EmptyAfter(const MatchTimeOutput& first) {
  return std::make_shared<MatchTimeOutputCheated>(first.matchId, first.randomSeed,
                                                  first.playerLineUp, first.opponentLineUp,
                                                  std::vector<PlayData>{});
}

}  // namespace

MatchOutputCheated::MatchOutputCheated(const MatchResult& result, Server::EMatchResult forced)
    : MatchResult(Cheated(result.FirstTime().get()), Cheated(result.SecondTime().get())) {
  SetFakeResult(forced);
}

MatchOutputCheated::MatchOutputCheated(const MatchTimeOutput& firstTime,
                                       Server::EMatchResult forced)
    : MatchResult(Cheated(&firstTime), EmptyAfter(firstTime)) {
  SetFakeResult(forced);
}

MatchOutputCheated::MatchOutputCheated(const MatchTimeOutput& firstTime,
                                       const MatchTimeOutput& secondTime,
                                       Server::EMatchResult forced)
    : MatchResult(Cheated(&firstTime), Cheated(&secondTime)) {
  SetFakeResult(forced);
}

void MatchOutputCheated::SetFakeResult(Server::EMatchResult result) {
  switch (result) {
    case Server::EMatchResult::DEFEAT:
      _playerGoals = 1;
      _opponentGoals = 2;
      break;
    case Server::EMatchResult::DRAW:
      _playerGoals = 1;
      _opponentGoals = 1;
      break;
    case Server::EMatchResult::VICTORY:
      _playerGoals = 2;
      _opponentGoals = 1;
      break;
    case Server::EMatchResult::SHOW_RESULTS: {
      // The qualified call counts the goals in the play list. The override would return the stored
      // forced goals, which are still 0-0 during construction.
      MatchStats plain = MatchResult::GetMatchStats(MatchStatsRandom::Default());
      _playerGoals = plain.PlayerGoals;
      _opponentGoals = plain.OpponentGoals;
      break;
    }
    default:
      _playerGoals = 0;
      _opponentGoals = 0;
      break;
  }
  if (auto* first = dynamic_cast<MatchTimeOutputCheated*>(_firtTimeOutput.get())) {
    // The first half carries the whole forced score and the second gets 0-0, so adding the halves'
    // counts gives the match score once.
    first->SetGoals(_playerGoals, _opponentGoals);
  }
  if (auto* second = dynamic_cast<MatchTimeOutputCheated*>(_secondTimeOutput.get())) {
    second->SetGoals(0, 0);
  }
}

MatchStats MatchOutputCheated::GetMatchStats(MatchStatsRandom& random) const {
  // Shots are still computed from the simulated goals; just the two goal fields are replaced.
  MatchStats stats = MatchResult::GetMatchStats(random);
  stats.PlayerGoals = _playerGoals;
  stats.OpponentGoals = _opponentGoals;
  return stats;
}

}  // namespace zq
