/*
 * Converts the stored box first and asks for the panel only when the units are ready, so a box
 * that cannot be read never touches the panel.
 */
#include "economy/gacha/uc_resume_boxed_gacha.h"

#include "backend/offers/ds_cache_offers.h"
#include "economy/gacha/uc_deserialize_boxed_gacha_reward.h"
#include "frame/pool/object_pool.h"
#include "ui/manager/general_utils.h"

namespace zq {

void UC_ResumeBoxedGacha::ResumeBoxedGacha(const Server::RewardInfo& info) {
  ObjectPool::Get<R_RewardInfo>()->ClearCachedInfo();
  // The handler gets its own copy of the source and so does not need this object when the
  // conversion answers.
  PanelSource panel = panel_;
  ObjectPool::Get<UC_DeserializeBoxedGachaReward>()
      ->Deserialize(info)
      .OnSuccess([panel](const BoxedGachaReward& reward) {
        std::shared_ptr<IShowBoxedGachaPanel> output = panel ? panel() : nullptr;
        if (!output) {
          GeneralUtils::DefaultErrorLogger(
              ZqError(ZqErrorCode::Unknown, "No boxed gacha panel to resume the box on"));
          return;
        }
        auto params = std::make_shared<BoxedGachaPanelParams>(BoxedGachaPanelParams::From(reward));
        // An empty std::function throws when called; this one can be called and does nothing.
        params->OnClose = [] {};
        output->ShowBoxedGacha(params);
      })
      .OnFail(GeneralUtils::DefaultErrorLogger);
}

}  // namespace zq
