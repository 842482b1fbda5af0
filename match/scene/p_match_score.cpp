/*
 * Holds both names, the goals and the running match time, and writes them to whichever labels are
 * set. Each change to the goals or the time redraws its own label, and both draws build their text
 * in one shared buffer that they clear first. GetMatchStatus packs the same state that the status
 * overload of Setup takes, so a board can be restored from a snapshot.
 */
#include "match/scene/p_match_score.h"

#include <cmath>

#include "frame/global/global_values.h"
#include "ui/manager/general_utils.h"

namespace zq {

namespace {

// Pads only 0 to 9: 5 gives "05", 45 gives "45", and 120 keeps its three digits.
void AppendTwoDigits(std::string& out, int32_t v) {
  if (v >= 0 && v < 10) out.push_back('0');
  out += std::to_string(v);
}

}  // namespace

void P_MatchScore::Setup(const std::string& playerName, const std::string& opponentName) {
  _stringBuilder.reserve(30);
  // The members keep the full names, which GetMatchStatus returns; only the labels get the
  // shortened ones.
  _playerName = playerName;
  _opponentName = opponentName;
  const int32_t limit = GlobalValues::Constants::MAX_NAME_LENGTH_ALLOWED_SHORT_VERSION;
  if (_playerNameText) _playerNameText->SetText(GeneralUtils::ClampUserName(playerName, limit));
  if (_opponentNameText)
    _opponentNameText->SetText(GeneralUtils::ClampUserName(opponentName, limit));
  playerScore_ = 0;
  opponentScore_ = 0;
  totalMatchTime_ = 0;
  DrawTime();
  DrawScore();
}

void P_MatchScore::Setup(const MatchStatus& status) {
  // Must come first: it zeroes the time, so the addition in UpdateMatchTime leaves exactly the
  // stored value.
  Setup(status.PlayerName, status.OpponentName);
  SetScore(status.PlayerGoals, status.OpponentGoals);
  UpdateMatchTime(status.CurrentMatchMilliseconds);
}

void P_MatchScore::SetScore(int32_t playerScore, int32_t opponentScore) {
  playerScore_ = playerScore;
  opponentScore_ = opponentScore;
  DrawScore();
}

void P_MatchScore::UpdateMatchTime(float deltaTime) {
  totalMatchTime_ += deltaTime;
  DrawTime();
}

void P_MatchScore::RegisterScore(EPlayerType side) {
  if (side == EPlayerType::PLAYER) ++playerScore_;
  if (side == EPlayerType::OPPONENT) ++opponentScore_;
  DrawScore();
}

MatchStatus P_MatchScore::GetMatchStatus() const {
  return MatchStatus{_playerName, _opponentName, playerScore_, opponentScore_, totalMatchTime_};
}

void P_MatchScore::DrawTime() {
  _stringBuilder.clear();
  // Both parts round down: 125.7 gives 2 and 5, drawn as "02:05".
  AppendTwoDigits(_stringBuilder, static_cast<int32_t>(std::floor(totalMatchTime_ / 60.f)));
  _stringBuilder.push_back(':');
  AppendTwoDigits(_stringBuilder,
                  static_cast<int32_t>(std::floor(std::fmod(totalMatchTime_, 60.f))));
  if (_timer) _timer->SetText(_stringBuilder);
}

void P_MatchScore::DrawScore() {
  _stringBuilder.clear();
  _stringBuilder += std::to_string(playerScore_);
  _stringBuilder += " - ";
  _stringBuilder += std::to_string(opponentScore_);
  if (_score) _score->SetText(_stringBuilder);
}

}  // namespace zq
