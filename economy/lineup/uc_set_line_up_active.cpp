/*
 * Forwards the index to the line-up repository and mirrors its success or error onto a promise
 * that recycles this object when settled.
 */
#include "economy/lineup/uc_set_line_up_active.h"

#include "backend/squad/r_player_line_up.h"
#include "frame/pool/object_pool.h"

namespace zq {

Promise<>& UC_SetLineUpActive::SetActiveLineUp(int pIndex) {
  _promise.Finally(DelayedRecycle);
  ObjectPool::Get<R_PlayerLineUp>()
      ->UpdateActiveLineUpIndex(pIndex)
      .OnSuccess([this] { _promise.Fulfill(); })
      .OnFail([this](const ZqError& error) { _promise.ReportFail(error); });
  return _promise;
}

}  // namespace zq
