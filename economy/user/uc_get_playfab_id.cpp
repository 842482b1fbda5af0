/*
 * Reads the account id straight from the cached user data, so the promise is already fulfilled
 * when the caller receives it.
 */
#include "economy/user/uc_get_playfab_id.h"

#include "backend/user/ds_cache_user_data.h"
#include "frame/locator/unique_instance_locator.h"

namespace zq {

Promise<std::string>& UC_GetPlayfabId::GetPlayFabId() {
  promise_.Finally(DelayedRecycle);
  promise_.Fulfill(UniqueInstanceLocator::GetClass<DS_Cache_UserData>()->PlayfabId);
  return promise_;
}

}  // namespace zq
