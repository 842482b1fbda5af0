// UC_ConsumePendingRewards: offers again a reward the server still holds open (the game was
// closed before its flow finished): a one-button popup with the localized resume texts whose
// closing resumes the reward through ConsumePendingRewardsFactory's action. A reward the
// factory cannot resume is logged and shows nothing (it would come back with every start-up, so
// it must not restart the game).
//
//   std::make_shared<UC_ConsumePendingRewards>(showWindow, localization, factory)->Consume(r);
#pragma once

#include <memory>

#include "economy/rewards/consume_pending_rewards_factory.h"
#include "frame/localization/i_localization_manager.h"
#include "records/shared_values.h"
#include "ui/manager/uc_show_window.h"

namespace zq {

class IUC_ConsumePendingRewards {
 public:
  virtual ~IUC_ConsumePendingRewards() = default;
  virtual void Consume(const Server::RewardInfo& reward) = 0;
};

class UC_ConsumePendingRewards final : public IUC_ConsumePendingRewards {
 public:
  UC_ConsumePendingRewards(std::shared_ptr<IUC_ShowWindow> showWindow,
                           std::shared_ptr<ILocalizationManager> localization,
                           std::shared_ptr<ConsumePendingRewardsFactory> factory)
      : showWindow_(std::move(showWindow)),
        localization_(std::move(localization)),
        factory_(std::move(factory)) {}

  void Consume(const Server::RewardInfo& reward) override;

 private:
  std::shared_ptr<IUC_ShowWindow> showWindow_;
  std::shared_ptr<ILocalizationManager> localization_;
  std::shared_ptr<ConsumePendingRewardsFactory> factory_;
};

}  // namespace zq
