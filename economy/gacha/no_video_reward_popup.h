// NoVideoRewardPopup: the generic popup that says no video was available but the reward is
// given anyway (PopUps::ShowVideoAdNoAvailableButRewardGiven); onClosed runs when the player
// closes it.
#pragma once

#include <functional>

#include "economy/gacha/uc_boxed_gacha_extra_pulls.h"

namespace zq {

class NoVideoRewardPopup final : public INoVideoRewardPopup {
 public:
  void Show(std::function<void()> onClosed) override;
};

}  // namespace zq
