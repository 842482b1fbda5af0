// MatchBoxedGachaOpener: the match rewards' IOpenMatchBoxedGacha. A boxed gacha won in a match
// is turned into units (UC_DeserializeBoxedGachaReward) and shown on the boxed gacha panel, whose
// closing runs `onClosed`. A box that cannot be read is logged and `onClosed` runs at once, so
// the flow after the match goes on.
#pragma once

#include "economy/match_rewards/uc_handle_match_response.h"

namespace zq {

class MatchBoxedGachaOpener final : public IOpenMatchBoxedGacha {
 public:
  void Open(const Server::RewardInfo& boxedGacha, std::function<void()> onClosed) override;
};

}  // namespace zq
