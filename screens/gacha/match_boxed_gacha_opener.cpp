/*
 * Turns the server's reward into panel parameters and passes them on, with one exit for each
 * outcome. Whichever branch is taken, `onClosed` either runs here or travels on as the panel's
 * OnClose.
 */
#include "screens/gacha/match_boxed_gacha_opener.h"

#include <memory>

#include "economy/gacha/gacha_screen_params.h"
#include "economy/gacha/uc_deserialize_boxed_gacha_reward.h"
#include "frame/locator/containers.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"

namespace zq {

void MatchBoxedGachaOpener::Open(const Server::RewardInfo& boxedGacha,
                                 std::function<void()> onClosed) {
  ObjectPool::Get<UC_DeserializeBoxedGachaReward>()
      ->Deserialize(boxedGacha)
      .OnSuccess([onClosed](const BoxedGachaReward& reward) {
        // The panel is looked up only once the box has been read, so a missing one ends like an
        // unreadable box: logged, then onClosed.
        auto panel = Containers::TryResolve<IShowBoxedGachaPanel>();
        if (!panel) {
          LoggerUtil::LogError(LoggerTags::Gacha, "No boxed gacha panel for the match's box");
          if (onClosed) onClosed();
          return;
        }
        auto params = std::make_shared<BoxedGachaPanelParams>(BoxedGachaPanelParams::From(reward));
        // Set after From(reward), which knows only the box.
        params->OnClose = onClosed;
        panel->ShowBoxedGacha(params);
      })
      .OnFail([onClosed](const ZqError& error) {
        LoggerUtil::LogError(LoggerTags::Gacha, "The match's boxed gacha cannot be read: {0}",
                             error.ToString());
        if (onClosed) onClosed();
      });
}

}  // namespace zq
