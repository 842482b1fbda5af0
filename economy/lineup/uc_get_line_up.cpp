#include "economy/lineup/uc_get_line_up.h"

#include "backend/squad/ds_cache_player_line_up.h"
#include "frame/locator/unique_instance_locator.h"

namespace zq {

namespace {
std::shared_ptr<DS_Cache_PlayerLineUp> Cache() {
  return UniqueInstanceLocator::GetClass<DS_Cache_PlayerLineUp>();
}
}  // namespace

std::shared_ptr<LineUp> UC_GetLineUp::GetLeagueLineUp(const std::string& leagueId) {
  DelayedRecycle();
  return Cache()->GetLeagueLineUp(leagueId);
}

std::shared_ptr<LineUp> UC_GetLineUp::GetActiveLineUp() {
  DelayedRecycle();
  std::shared_ptr<LineUp> lineUp;
  if (!Cache()->GetLineUp(Cache()->GetActiveLineUpIndex(), lineUp).IsSuccess()) return nullptr;
  return lineUp;
}

Promise<std::shared_ptr<LineUp>>& UC_GetLineUp::GetActiveLineUpAsync() {
  lineUpPromise_.Finally(DelayedRecycle);
  std::shared_ptr<LineUp> lineUp;
  if (!Cache()->GetLineUp(Cache()->GetActiveLineUpIndex(), lineUp).IsSuccess() || !lineUp) {
    lineUpPromise_.ReportFail(
        ZqError(ZqErrorCode::GetLineUpFailed, "There is no LineUp with that ID."));
    return lineUpPromise_;
  }
  lineUpPromise_.Fulfill(lineUp);
  return lineUpPromise_;
}

Promise<UC_GetLineUp::LineUps>& UC_GetLineUp::GetAllLineUps() {
  listPromise_.Finally(DelayedRecycle);
  listPromise_.Fulfill(Cache()->GetAllLineUps());
  return listPromise_;
}

Promise<UC_GetLineUp::LineUps, int>& UC_GetLineUp::GetAllLineUpsAndActiveIndex() {
  listAndIndexPromise_.Finally(DelayedRecycle);
  listAndIndexPromise_.Fulfill(Cache()->GetAllLineUps(), Cache()->GetActiveLineUpIndex());
  return listAndIndexPromise_;
}

Promise<int>& UC_GetLineUp::GetActiveLineUpIndex() {
  indexPromise_.Finally(DelayedRecycle);
  indexPromise_.Fulfill(Cache()->GetActiveLineUpIndex());
  return indexPromise_;
}

void UC_GetLineUp::OnRecycled() {
  lineUpPromise_.Reset();
  listPromise_.Reset();
  listAndIndexPromise_.Reset();
  indexPromise_.Reset();
}

}  // namespace zq
