/*
 * Passes the close callback on to the shared popup.
 */
#include "economy/gacha/no_video_reward_popup.h"

#include "ui/popups/pop_ups.h"

namespace zq {

void NoVideoRewardPopup::Show(std::function<void()> onClosed) {
  PopUps::ShowVideoAdNoAvailableButRewardGiven(std::move(onClosed));
}

}  // namespace zq
