/*
 * Adds or removes a callback on the shared swipe-navigation event, which holds the subscription,
 * so this object can be recycled at once.
 */
#include "economy/navigation/uc_navigation_subscription.h"

#include "ui/navigation/uc_update_swipe_navigation.h"

namespace zq {

void UC_NavigationSubscription::Subscribe(const Handler& callback) {
  SwipeNavigationFlag::OnEnableSwipeNavigationChanged.Add(callback);
  ForceRecycle();
}

void UC_NavigationSubscription::UnSubscribe(const Handler& callback) {
  SwipeNavigationFlag::OnEnableSwipeNavigationChanged.Remove(callback);
  ForceRecycle();
}

}  // namespace zq
