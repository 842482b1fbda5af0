/*
 * Asks the factory for text keys and button actions, localizes the texts and hands the filled
 * parameters to the window. Nothing is resumed here; that waits for the popup's callbacks.
 */
#include "economy/rewards/uc_consume_pending_rewards.h"

#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "ui/presenters/generic_popup_params.h"

namespace zq {

void UC_ConsumePendingRewards::Consume(const Server::RewardInfo& reward) {
  ConsumePendingRewardsParameters parameters;
  // The parameters are used only when the factory succeeds.
  if (ZqError refused = factory_->Create(reward, parameters); !refused.IsSuccess()) {
    LoggerUtil::LogError(LoggerTags::Default, "Pending reward not offered: {0}",
                         refused.ToString());
    return;
  }
  auto params = ObjectPool::Get<Generic1ButtonPopupParams>();
  params->Title = localization_->GetText(parameters.Title);
  params->Message = localization_->GetText(parameters.Message);
  params->ButtonText = localization_->GetText(parameters.ButtonText);
  // Moved, as the local parameters are not read again.
  params->ButtonCallback = std::move(parameters.ButtonCallback);
  params->ButtonCloseCallback = std::move(parameters.ButtonCloseCallback);
  showWindow_->Show(params);
}

}  // namespace zq
