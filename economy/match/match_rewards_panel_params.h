// MatchRewardsPanelParams: what the match rewards panel opens with, filled by the handler of
// the match type: the currency, unit and experience rewards (and a tour's extra ones), the
// player's progression after the match with the rewards of the levels gained, the league block
// (LeagueMatchRewardViewData, invisible unless a league match filled it) and the close
// callback. The end-of-match answer and the level the player had before it are kept too.
// IShowMatchRewardsPanel is the port the panel's presenter implements.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "match/engine/units/unit.h"
#include "records/league_records.h"
#include "records/match_records.h"

namespace zq {

// The league block of the match rewards panel.
struct LeagueMatchRewardViewData {
  bool IsVisible = false;
  Server::PreviousLeagueEndMatchData PreviousLeagueData;
  Server::LeagueState LeagueState;
  Server::LeagueMilestone MilestoneCompleted;
  std::string WinStreak;
  std::string FansMultiplier;
  float FansGain = 0.0f;
  std::string FansGainText;
};

struct MatchRewardsPanelParams {
  Server::EndMatchResponse endMatchResponse;
  int32_t previousLevel = 0;

  std::function<void()> OnClose;
  std::vector<Server::Currency> Currencies;
  std::vector<Server::Currency> ExtraCurrencies;
  int32_t Xp = 0;
  int32_t ExtraXp = 0;
  std::vector<std::shared_ptr<::zq::Unit>> Units;
  std::vector<std::shared_ptr<::zq::Unit>> ExtraUnits;
  Server::UserProgression UserProgression;
  std::vector<Server::RewardInfo> LevelupRewards;
  ::zq::LeagueMatchRewardViewData LeagueRewardViewData;
};

class IShowMatchRewardsPanel {
 public:
  virtual ~IShowMatchRewardsPanel() = default;
  virtual void Show(std::shared_ptr<MatchRewardsPanelParams> params) = 0;
};

}  // namespace zq
