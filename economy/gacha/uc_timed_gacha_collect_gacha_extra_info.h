// UC_TimedGachaCollectGachaExtraInfo: the extra info of a timed or daily gacha's collect is the
// gacha's restarted timer (a TimedReward in JSON). It replaces the pending timer of its id in the
// timed-rewards repository, which raises the cache's collected event (the gacha reminders follow
// it). Text that is not a timer, or a timer of an id the cache does not hold, is logged and
// changes nothing.
#pragma once

#include <string>

#include "economy/gacha/i_uc_collect_gacha_extra_info.h"

namespace zq {

class UC_TimedGachaCollectGachaExtraInfo final : public IUC_CollectGachaExtraInfo {
 public:
  void CollectGachaExtraInfo(const std::string& extraInfo) override;
};

}  // namespace zq
