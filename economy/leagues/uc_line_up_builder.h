// UC_LineUpBuilder: the league line-up panel's line-up. Show(leagueId) hands every output the
// league, whether the player is enrolled, the entry fee, the first-time flag of the leagues
// (handed out once: it is cleared as it is read) and the line-up: the league line-up stored
// for the league when enrolled, otherwise a new one (id = the active line-up's + 100, a copy of
// its formation with the same instance id, its units cloned) marked as a copy made for a league
// line-up and stored as the league's line-up in the line-up cache, replacing any earlier one,
// with no server call. RemoveLeagueLineUp drops the league's line-up from the cache.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/competitions/r_tours.h"
#include "backend/squad/ds_cache_player_line_up.h"
#include "economy/leagues/uc_collect_league_rewards.h"

namespace zq {

struct ShowLineUpBuilderOutputData {
  std::string LeagueId;
  bool IsUserEnrolled = false;
  Server::Currency EnrollCost;
  std::shared_ptr<::zq::LeagueEntity> LeagueEntity;
  bool ShowFirstTimePopUp = false;
  std::shared_ptr<::zq::LineUp> LineUp;
};

class IShowLineUpBuilderOutput {
 public:
  virtual ~IShowLineUpBuilderOutput() = default;
  virtual void ShowLineUp(const ShowLineUpBuilderOutputData& data) = 0;
};

class IShowLineUpBuilder {
 public:
  virtual ~IShowLineUpBuilder() = default;
  virtual void Show(const std::string& leagueId) = 0;
};

class UC_LineUpBuilder final : public IShowLineUpBuilder, public IRemoveLineUpForLeague {
 public:
  using Outputs = std::function<std::vector<std::shared_ptr<IShowLineUpBuilderOutput>>()>;
  static constexpr int kLeagueLineUpIdOffset = 100;

  UC_LineUpBuilder(std::shared_ptr<IR_Leagues> leagues,
                   std::shared_ptr<DS_Cache_PlayerLineUp> lineUps, Outputs outputs)
      : leagues_(std::move(leagues)), lineUps_(std::move(lineUps)), outputs_(std::move(outputs)) {}

  void Show(const std::string& leagueId) override;
  void RemoveLeagueLineUp(const std::string& leagueId) override;

 private:
  std::shared_ptr<LineUp> NewLeagueLineUp(const std::shared_ptr<LeagueEntity>& league);

  std::shared_ptr<IR_Leagues> leagues_;
  std::shared_ptr<DS_Cache_PlayerLineUp> lineUps_;
  Outputs outputs_;
};

}  // namespace zq
