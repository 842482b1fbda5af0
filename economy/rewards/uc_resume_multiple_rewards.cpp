/*
 * Checks the reward against the cached pending one, reads the whole body, clears the cache, and
 * only then adds the currencies and shows the list. Each check that fails returns before the cache
 * is cleared, so balances and the pending reward stay as they were.
 */
#include "economy/rewards/uc_resume_multiple_rewards.h"

#include <vector>

#include "backend/offers/ds_cache_offers.h"
#include "economy/common/economy_fatal_error.h"
#include "economy/currencies/uc_modify_multiple_currency.h"
#include "economy/rewards/reward_info_parser.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "records/record.h"

namespace zq {

namespace {

struct MultipleRewardsBody {
  std::vector<Server::RewardInfo> rewards;
  ZQ_RECORD(MultipleRewardsBody, ZQ_FIELD(rewards))
};

}  // namespace

void UC_ResumeMultipleRewards::Resume(const Server::RewardInfo& reward) {
  auto cache = UniqueInstanceLocator::GetClass<DS_Cache_ResumeReward>();
  // Both kind and body must match. A second Resume with the same reward finds the cache empty and
  // stops here.
  if (!cache->rawData || cache->rawData->type != reward.type ||
      cache->rawData->data != reward.data) {
    LoggerUtil::LogError(LoggerTags::Default,
                         "The pending rewards were already applied; not applied again");
    return;
  }
  if (reward.type != Server::ERewardType::MULTIPLE_REWARDS) {
    EconomyFatalError::Report(
        ZqError(ZqErrorCode::InvalidItemType,
                "Not a set of rewards: type " + std::to_string(static_cast<int32_t>(reward.type))));
    return;
  }
  Server::Result<MultipleRewardsBody> body = reward.ReadDataAs<MultipleRewardsBody>();
  if (!body) {
    EconomyFatalError::Report(
        ZqError(ZqErrorCode::InvalidItemType,
                "The pending rewards do not read: " + body.Error().ToString()));
    return;
  }
  ParsedRewards parsed;
  if (ZqError bad = RewardInfoParser::Parse(body->rewards, parsed); !bad.IsSuccess()) {
    EconomyFatalError::Report(bad);
    return;
  }
  // Cleared before the add starts, not when it succeeds, so a repeated call in between cannot add
  // the currencies twice.
  cache->rawData = nullptr;
  // Keeps this object alive until the add answers; the caller may drop its own pointer straight
  // after Resume. It must therefore be owned by a shared_ptr.
  auto self = shared_from_this();
  std::vector<Server::RewardInfo> rewards = std::move(body->rewards);
  std::make_shared<UC_ModifyMultipleCurrency>()
      ->Add(parsed.currencies)
      .OnSuccess([self, rewards] {
        ListRewardsPopupOutputData data;
        data.RewardsType = RewardsType::LevelUp;
        data.TitleKey = "resume_rewards_title";
        data.DescriptionData = TextDescriptionData{"resume_rewards_description"};
        // The original list is passed on, currencies included, so the popup can show them; no
        // close callback is needed.
        if (self->listPopup_) self->listPopup_->ShowRewards(data, rewards, nullptr);
      })
      .OnFail(EconomyFatalError::Report);
}

}  // namespace zq
