#include "economy/rewards/consume_pending_rewards_factory.h"

namespace zq {

ZqError ConsumePendingRewardsFactory::Create(const Server::RewardInfo& reward,
                                             ConsumePendingRewardsParameters& parameters) {
  PendingRewardResumers::Action action;
  switch (reward.type) {
    case Server::ERewardType::BOXED_GACHA:
      action = resumers_.boxedGacha;
      break;
    case Server::ERewardType::ROULETTE:
      action = resumers_.roulette;
      break;
    case Server::ERewardType::MULTIPLE_REWARDS:
      action = resumers_.multipleRewards;
      break;
    default:
      break;
  }
  if (!action) {
    return ZqError(ZqErrorCode::InvalidItemType,
                   "No way to resume a pending reward of type " +
                       std::to_string(static_cast<int32_t>(reward.type)));
  }
  reward_ = reward;
  parameters.Title = "resume_rewards_title";
  parameters.Message = "resume_rewards_description";
  parameters.ButtonText = "resume_rewards_button";
  parameters.ButtonCallback = [] {};
  parameters.ButtonCloseCallback = [action, reward] { action(reward); };
  return ZqError(ZqErrorCode::Success);
}

}  // namespace zq
