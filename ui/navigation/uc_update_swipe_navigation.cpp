/*
 * Turns disable and enable requests into writes of one static flag. After two disables the count
 * is 2; the first enable makes it 1 and writes nothing, the second makes it 0 and writes true.
 */
#include "ui/navigation/uc_update_swipe_navigation.h"

#include <memory>

#include "frame/locator/unique_instance_locator.h"

namespace zq {

void SwipeNavigationFlag::SetEnableSwipeNavigation(bool enabled) {
  // Stored before the event, so a listener that reads the flag sees the new value.
  enabled_ = enabled;
  OnEnableSwipeNavigationChanged.Raise(enabled);
}

bool UC_UpdateSwipeNavigation::IsSwipeNavigationEnabled() {
  return SwipeNavigationFlag::EnableSwipeNavigation();
}

void UC_UpdateSwipeNavigation::UpdateEnableSwipeNavigation(bool pEnabled) {
  if (!pEnabled) {
    ++timesDisabled_;
    SwipeNavigationFlag::SetEnableSwipeNavigation(false);
    return;
  }
  --timesDisabled_;
  if (timesDisabled_ <= 0) {
    // Left at -1, the count would let a later enable turn swiping on with one disable still open.
    timesDisabled_ = 0;
    SwipeNavigationFlag::SetEnableSwipeNavigation(true);
  }
}

void UC_UpdateSwipeNavigation::RegisterBuilder() {
  UniqueInstanceLocator::RegisterClassBuilder<IUC_UpdateSwipeNavigation>(
      [] { return std::make_shared<UC_UpdateSwipeNavigation>(); });
}

void UC_SetupSwipeNavigation::Setup(bool swipeNavigationEnabled) {
  SwipeNavigationFlag::SetEnableSwipeNavigation(swipeNavigationEnabled);
  RecycleMe();
}

}  // namespace zq
