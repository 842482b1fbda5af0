// UC_CollectLeagueRewards: collects a finished league's rewards ("FinishLeague" with the league
// id, with the waiting screen). The league leaves the leagues repository as soon as the call is
// sent; on the reply its line-up is removed, the rewards are shown in the list-rewards popup
// (league classification) and the reply's pending claims are added. A failed call goes to the
// fatal error handler.
//
// IRemoveLineUpForLeague is the league line-up's removal, done by the league line-up builder.
#pragma once

#include <memory>
#include <string>

#include "backend/competitions/r_tours.h"
#include "economy/claims/i_claimable_manager.h"
#include "economy/rewards/uc_show_list_rewards_popup.h"

namespace zq {

class IRemoveLineUpForLeague {
 public:
  virtual ~IRemoveLineUpForLeague() = default;
  virtual void RemoveLeagueLineUp(const std::string& leagueId) = 0;
};

class ICollectLeagueRewards {
 public:
  virtual ~ICollectLeagueRewards() = default;
  virtual void Collect(const std::string& leagueId) = 0;
};

class UC_CollectLeagueRewards final : public ICollectLeagueRewards,
                                      public std::enable_shared_from_this<UC_CollectLeagueRewards> {
 public:
  UC_CollectLeagueRewards(std::shared_ptr<IR_Leagues> leagues,
                          std::shared_ptr<IRemoveLineUpForLeague> removeLineUp,
                          std::shared_ptr<IShowListRewardsPopup> listPopup,
                          std::shared_ptr<IAddClaimManager> claims)
      : leagues_(std::move(leagues)),
        removeLineUp_(std::move(removeLineUp)),
        listPopup_(std::move(listPopup)),
        claims_(std::move(claims)) {}

  void Collect(const std::string& leagueId) override;

 private:
  std::shared_ptr<IR_Leagues> leagues_;
  std::shared_ptr<IRemoveLineUpForLeague> removeLineUp_;
  std::shared_ptr<IShowListRewardsPopup> listPopup_;
  std::shared_ptr<IAddClaimManager> claims_;
};

}  // namespace zq
