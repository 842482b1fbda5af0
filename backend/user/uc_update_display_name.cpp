/*
 * Forwards a rename to a pooled R_UserData and relays its outcome through a promise of its own,
 * because the two objects return to the pool independently.
 */
#include "backend/user/uc_update_display_name.h"

#include "backend/user/r_user_data.h"
#include "frame/pool/object_pool.h"

namespace zq {

Promise<std::string>& UC_UpdateDisplayName::UpdateDisplayName(std::string name) {
  updateDisplayNamePromise_.Finally(DelayedRecycle);
  auto self = Self<UC_UpdateDisplayName>();
  const uint64_t generation = PoolGeneration();
  ObjectPool::Get<R_UserData>()
      ->UpdateDisplayName(std::move(name))
      .OnSuccess([self, generation](const std::string& stored) {
        // Passes on the name the repository reports, unless this object has since been recycled
        // for another caller.
        if (self && self->IsServing(generation)) self->updateDisplayNamePromise_.Fulfill(stored);
      })
      .OnFail([self, generation](const ZqError& error) {
        if (self && self->IsServing(generation)) self->updateDisplayNamePromise_.ReportFail(error);
      });
  return updateDisplayNamePromise_;
}

void UC_UpdateDisplayName::OnRecycled() {
  updateDisplayNamePromise_.Reset();
}

}  // namespace zq
