// NavBarTaps: the home screens, numbered as the navigation bar's tabs.
#pragma once

#include <cstdint>

namespace zq {

enum class NavBarTaps : int32_t {
  None = -1,
  Shop = 0,
  Market = 1,
  Home = 2,
  Squad = 3,
  LineUp = 4
};

// Whether `index` names one of the five screens (None does not).
constexpr bool IsNavBarScreen(int32_t index) {
  return index >= static_cast<int32_t>(NavBarTaps::Shop) &&
         index <= static_cast<int32_t>(NavBarTaps::LineUp);
}

}  // namespace zq
