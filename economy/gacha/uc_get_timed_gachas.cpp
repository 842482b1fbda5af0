/*
 * Searches the cached timers for one id and settles its own promise with the match or an error.
 */
#include "economy/gacha/uc_get_timed_gachas.h"

#include <vector>

#include "backend/offers/ds_cache_offers.h"
#include "frame/pool/object_pool.h"

namespace zq {

Promise<GachaTimerInfo>& UC_GetTimedGachas::GetTimedGacha(const std::string& id) {
  promise_.Finally(DelayedRecycle);
  // The handlers capture self beside this to keep hold of the object until the repository answers.
  ObjectPool::Get<R_TimedRewards>()
      ->GetTimedRewards()
      .OnSuccess([this, id, self = Self<UC_GetTimedGachas>()](
                     const std::vector<Server::TimedReward>& timers) {
        for (const Server::TimedReward& timer : timers) {
          if (timer.id != id) continue;
          // The start is in milliseconds and the wait in seconds: startTime 60000 with
          // secondsToWait 30 ends 90 seconds after the Unix epoch.
          promise_.Fulfill(
              GachaTimerInfo{timer.id, base::FromUnixMillis(timer.startTime), timer.secondsToWait});
          // Leaves the handler, so the failure below is reached only when no timer matched.
          return;
        }
        promise_.ReportFail(ZqError(ZqErrorCode::TimedRewardNotFound,
                                    "Could not find Timed reward with id :: " + id));
      })
      .OnFail([this, self = Self<UC_GetTimedGachas>()](const ZqError& error) {
        promise_.ReportFail(error);
      });
  return promise_;
}

}  // namespace zq
