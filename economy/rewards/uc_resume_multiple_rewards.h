// UC_ResumeMultipleRewards: applies a set of rewards the server granted together and still
// reports as pending (a MULTIPLE_REWARDS reward whose body is {"rewards": [reward, ...]}: the
// welcome pack opened from the starting drop tables). The server has already added them to the
// player; the client mirrors them once: the whole list is read first (a bad entry goes to the
// fatal error handler and changes nothing), the cached pending reward is cleared, the currencies
// are added to the cached balances without animation and the list is shown in the list-rewards
// popup, which adds the units to the squad. A reward that is no longer the cached pending one
// (already applied) is logged and changes nothing.
//
//   resumers.multipleRewards = [show](const Server::RewardInfo& r) {
//     std::make_shared<UC_ResumeMultipleRewards>(show)->Resume(r);
//   };
#pragma once

#include <memory>

#include "economy/rewards/uc_show_list_rewards_popup.h"
#include "records/shared_values.h"

namespace zq {

class UC_ResumeMultipleRewards final
    : public std::enable_shared_from_this<UC_ResumeMultipleRewards> {
 public:
  explicit UC_ResumeMultipleRewards(std::shared_ptr<IShowListRewardsPopup> listPopup)
      : listPopup_(std::move(listPopup)) {}

  void Resume(const Server::RewardInfo& reward);

 private:
  std::shared_ptr<IShowListRewardsPopup> listPopup_;
};

}  // namespace zq
