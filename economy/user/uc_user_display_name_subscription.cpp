/*
 * Passes the callback to the event of the cached user data, which holds the subscription, so this
 * object can recycle itself at once and a later Unsubscribe can come from another instance.
 */
#include "economy/user/uc_user_display_name_subscription.h"

#include "backend/user/ds_cache_user_data.h"
#include "frame/locator/unique_instance_locator.h"

namespace zq {

void UC_UserDisplayNameSubscription::Subscribe(const Handler& callback) {
  UniqueInstanceLocator::GetClass<DS_Cache_UserData>()->OnDisplayNameUpdated.Add(callback);
  ForceRecycle();
}

void UC_UserDisplayNameSubscription::Unsubscribe(const Handler& callback) {
  UniqueInstanceLocator::GetClass<DS_Cache_UserData>()->OnDisplayNameUpdated.Remove(callback);
  ForceRecycle();
}

}  // namespace zq
