// UC_HomeNavigateToScreen: moves the home scene to a screen, for every request that does not
// come from the bottom bar itself (buttons, banners, deep links, the tutorial).
//
//   ObjectPool::Get<UC_HomeNavigateToScreen>()->NavigateTo(
//       static_cast<int32_t>(NavBarTaps::Squad), 0, true);
//
// With shouldCloseAllPopUps true every open presenter is closed first (the scene's UI manager);
// then GoToScreen of the home scene (IHomeScreenNavigation from the container) runs. A screen
// index outside Shop..LineUp, as a server's deep link may carry, and a scene without home
// navigation change nothing, with an error line. The use case goes back to the pool at once.
#pragma once

#include <cstdint>

#include "frame/pool/poolable_class.h"

namespace zq {

class UC_HomeNavigateToScreen final : public PoolableClass {
 public:
  void NavigateTo(int32_t pScreenIndex, int32_t pSectionIndex, bool shouldCloseAllPopUps);

 private:
  void OnRecycled() override {}
};

}  // namespace zq
