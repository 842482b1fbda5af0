/*
 * Pads the list of normal line-ups with clones of its last entry up to the requested total, then
 * stores the whole list through the repository.
 */
#include "economy/lineup/uc_unlock_line_up.h"

#include "backend/squad/r_player_line_up.h"
#include "frame/pool/object_pool.h"

namespace zq {

Promise<>& UC_UnlockLineUp::Unlock(int pUnlockedNumber) {
  _promise.Finally(DelayedRecycle);
  ObjectPool::Get<R_PlayerLineUp>()->GetAllLineUps().OnSuccess(
      [this, pUnlockedNumber](const R_PlayerLineUp::LineUps& all) {
        R_PlayerLineUp::LineUps lineUps = all;
        // The empty test comes first because back() on an empty vector is undefined.
        if (lineUps.empty() || !lineUps.back() ||
            static_cast<int>(lineUps.size()) >= pUnlockedNumber) {
          _promise.ReportFail(
              ZqError(ZqErrorCode::SetLineUpFailed, "Trying to unlock an already unlocked LineUp"));
          return;
        }
        const std::shared_ptr<LineUp> last = lineUps.back();
        int id = last->id();
        // pUnlockedNumber is a total, not an increment: with 3 line-ups, the last having id 2, a
        // value of 5 adds ids 3 and 4.
        while (static_cast<int>(lineUps.size()) < pUnlockedNumber) {
          lineUps.push_back(last->Clone(++id));
        }
        ObjectPool::Get<R_PlayerLineUp>()
            ->SetPlayerLineUps(lineUps)
            .OnSuccess([this] { _promise.Fulfill(); })
            .OnFail([this](const ZqError& error) { _promise.ReportFail(error); });
      });
  return _promise;
}

}  // namespace zq
