/*
 * Turns a pending server reward into the texts and callbacks of a resume popup. Create picks the
 * resumer by reward type, using IsHeldByServer to split the two MULTIPLE_REWARDS cases, and fills
 * its output only once it has one.
 */
#include "economy/rewards/consume_pending_rewards_factory.h"

#include <vector>

#include "records/record.h"

namespace zq {

namespace {

struct ListedRewards {
  std::vector<Server::RewardInfo> rewards;
  ZQ_RECORD(ListedRewards, ZQ_FIELD(rewards))
};

}  // namespace

bool ConsumePendingRewardsFactory::IsHeldByServer(const Server::RewardInfo& reward) {
  if (reward.type != Server::ERewardType::MULTIPLE_REWARDS) return false;
  Server::Result<ListedRewards> body = reward.ReadDataAs<ListedRewards>();
  // A body that fails to read counts as not held, so Create sends it to multipleRewards.
  return body && body->rewards.empty();
}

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
      action = IsHeldByServer(reward) ? resumers_.storePackRestore : resumers_.multipleRewards;
      break;
    default:
      break;
  }
  // Catches both an unlisted type and a resumer left empty; parameters and reward_ are still
  // untouched.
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
  // Captures copies, so the popup may close after this factory has gone or has accepted another
  // reward.
  parameters.ButtonCloseCallback = [action, reward] { action(reward); };
  return ZqError(ZqErrorCode::Success);
}

}  // namespace zq
