/*
 * Reads line-ups from the player line-up cache and returns them directly or through one of four
 * member promises. Each call also arranges the object's return to the pool: the direct getters
 * schedule it themselves, the promise methods hook it to settling. An object is therefore taken
 * for one request, and its promise reference must not be kept past recycling.
 */
#include "economy/lineup/uc_get_line_up.h"

#include "backend/squad/ds_cache_player_line_up.h"

namespace zq {

std::shared_ptr<LineUp> UC_GetLineUp::GetLeagueLineUp(const std::string& leagueId) {
  DelayedRecycle();
  return DS_Cache_PlayerLineUp::Located()->GetLeagueLineUp(leagueId);
}

std::shared_ptr<LineUp> UC_GetLineUp::GetActiveLineUp() {
  DelayedRecycle();
  std::shared_ptr<LineUp> lineUp;
  if (!DS_Cache_PlayerLineUp::Located()
           ->GetLineUp(DS_Cache_PlayerLineUp::Located()->GetActiveLineUpIndex(), lineUp)
           .IsSuccess())
    return nullptr;
  return lineUp;
}

Promise<std::shared_ptr<LineUp>>& UC_GetLineUp::GetActiveLineUpAsync() {
  lineUpPromise_.Finally(DelayedRecycle);
  std::shared_ptr<LineUp> lineUp;
  // Stricter than GetActiveLineUp: a lookup that succeeds but yields null fails here too, so
  // success handlers get a non-null line-up.
  if (!DS_Cache_PlayerLineUp::Located()
           ->GetLineUp(DS_Cache_PlayerLineUp::Located()->GetActiveLineUpIndex(), lineUp)
           .IsSuccess() ||
      !lineUp) {
    lineUpPromise_.ReportFail(
        ZqError(ZqErrorCode::GetLineUpFailed, "There is no LineUp with that ID."));
    return lineUpPromise_;
  }
  lineUpPromise_.Fulfill(lineUp);
  return lineUpPromise_;
}

Promise<UC_GetLineUp::LineUps>& UC_GetLineUp::GetAllLineUps() {
  listPromise_.Finally(DelayedRecycle);
  listPromise_.Fulfill(DS_Cache_PlayerLineUp::Located()->GetAllLineUps());
  return listPromise_;
}

Promise<UC_GetLineUp::LineUps, int>& UC_GetLineUp::GetAllLineUpsAndActiveIndex() {
  listAndIndexPromise_.Finally(DelayedRecycle);
  listAndIndexPromise_.Fulfill(DS_Cache_PlayerLineUp::Located()->GetAllLineUps(),
                               DS_Cache_PlayerLineUp::Located()->GetActiveLineUpIndex());
  return listAndIndexPromise_;
}

Promise<int>& UC_GetLineUp::GetActiveLineUpIndex() {
  indexPromise_.Finally(DelayedRecycle);
  indexPromise_.Fulfill(DS_Cache_PlayerLineUp::Located()->GetActiveLineUpIndex());
  return indexPromise_;
}

void UC_GetLineUp::OnRecycled() {
  // All four are reset because nothing records which one was used; a settled one would otherwise
  // carry over to the next user of the pooled object.
  lineUpPromise_.Reset();
  listPromise_.Reset();
  listAndIndexPromise_.Reset();
  indexPromise_.Reset();
}

}  // namespace zq
