// UC_GetTimedGachas: the timer of one free (timed or daily) gacha from the cached timers.
// GetTimedGacha(id) fulfils with the first timer of that id as a GachaTimerInfo (its start as a
// time point); an id no timer has fails with TimedRewardNotFound, "Could not find Timed reward
// with id :: <id>". A pooled use case, back in the pool 0.1 s after its promise settles.
#pragma once

#include <cstdint>
#include <string>

#include "base/time.h"
#include "frame/pool/poolable_class.h"
#include "frame/promise/promise.h"

namespace zq {

// A free gacha's timer: it can be collected again secondsToWait seconds after startTime.
struct GachaTimerInfo {
  std::string id;
  base::TimePoint startTime{};
  int32_t secondsToWait = 0;

  friend bool operator==(const GachaTimerInfo&, const GachaTimerInfo&) = default;
};

class UC_GetTimedGachas final : public PoolableClass {
 public:
  Promise<GachaTimerInfo>& GetTimedGacha(const std::string& id);

 private:
  void OnRecycled() override { promise_.Reset(); }

  Promise<GachaTimerInfo> promise_;
};

}  // namespace zq
