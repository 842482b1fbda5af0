// P_MatchScore: the score board of the match screen: both names (shortened to 9 characters), the
// score ("2 - 1") and the match clock in match seconds ("45:00"). The clock is advanced by the
// match manager and never clamped; the board lasts both halves and is reused at half time.
#pragma once

#include <string>

#include "match/engine/gameplay/match_gameplay_info.h"
#include "match/engine/simulation/play_data.h"
#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/label.h"

namespace zq {

class P_MatchScore : public engine::Component {
 public:
  static void DescribeFields(engine::FieldList<P_MatchScore>& f) {
    f.Add("_playerNameText", &P_MatchScore::_playerNameText)
        .Add("_opponentNameText", &P_MatchScore::_opponentNameText)
        .Add("_timer", &P_MatchScore::_timer)
        .Add("_score", &P_MatchScore::_score);
  }

  void Setup(const std::string& playerName, const std::string& opponentName);
  void Setup(const MatchStatus& status);
  void SetScore(int32_t playerScore, int32_t opponentScore);
  void UpdateMatchTime(float deltaTime);
  void RegisterScore(EPlayerType side);
  MatchStatus GetMatchStatus() const;

  int32_t PlayerScore() const { return playerScore_; }
  int32_t OpponentScore() const { return opponentScore_; }
  float TotalMatchTime() const { return totalMatchTime_; }

  engine::Ref<engine::Label> _playerNameText;
  engine::Ref<engine::Label> _opponentNameText;
  engine::Ref<engine::Label> _timer;
  engine::Ref<engine::Label> _score;

 private:
  void DrawTime();
  void DrawScore();

  int32_t playerScore_ = 0;
  int32_t opponentScore_ = 0;
  float totalMatchTime_ = 0;
  std::string _stringBuilder;
  std::string _playerName;
  std::string _opponentName;
};

}  // namespace zq
