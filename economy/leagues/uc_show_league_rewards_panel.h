// UC_ShowLeagueRewardsPanel: the league rewards panel (milestones, rank rewards, leaderboard).
// It asks the server for the league's standing ("GetLeagueRewards" with the league id, with the
// waiting screen) and hands every output the tab to open, the two leaderboard flags, the
// league's entity, the reward index and the players around the player. A failed call goes to
// the fatal error handler.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/competitions/r_tours.h"
#include "frame/telemetry/store_telemetry_types.h"

namespace zq {

struct LeagueRewardsOutputData {
  LeagueRewardTabs LeagueRewardTab = LeagueRewardTabs::Milestones;
  bool IsLeaderboardDataAvailable = false;
  bool IsUserOnTopRewards = false;
  std::shared_ptr<::zq::LeagueEntity> LeagueEntity;
  int32_t RewardIndex = 0;
  std::vector<Server::UserLeagueLeaderboard> LeaderboardUsers;
};

class IShowLeagueRewardsOutput {
 public:
  virtual ~IShowLeagueRewardsOutput() = default;
  virtual void Show(const LeagueRewardsOutputData& data) = 0;
};

class IShowLeagueReward {
 public:
  virtual ~IShowLeagueReward() = default;
  virtual void Show(const std::string& leagueId, LeagueRewardTabs tab) = 0;
};

class UC_ShowLeagueRewardsPanel final
    : public IShowLeagueReward,
      public std::enable_shared_from_this<UC_ShowLeagueRewardsPanel> {
 public:
  using Outputs = std::function<std::vector<std::shared_ptr<IShowLeagueRewardsOutput>>()>;
  UC_ShowLeagueRewardsPanel(std::shared_ptr<IR_Leagues> leagues, Outputs outputs)
      : leagues_(std::move(leagues)), outputs_(std::move(outputs)) {}

  void Show(const std::string& leagueId, LeagueRewardTabs tab) override;

 private:
  std::shared_ptr<IR_Leagues> leagues_;
  Outputs outputs_;
};

}  // namespace zq
