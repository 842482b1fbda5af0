// The home scene's bar signals: show or hide the bottom navigation bar, show or hide the top
// currencies bar, and make its buy buttons react or not. The bottom navigation bar and the home
// header listen; NavBarPanelHelper and TopCurrenciesPanelHelper fire them.
//
// They live in zq::bars until the home scene's installer declares these types in place of its
// field-less stand-ins of the same names (zq::BottomNavBarSignal, ...), which carry no data.
#pragma once

#include <cstdint>

namespace zq::bars {

struct BottomNavBarSignal {
  enum class AnimationType : int32_t { Show = 0, Hide = 1 };
  explicit BottomNavBarSignal(AnimationType animation) : Animation(animation) {}
  AnimationType Animation;
};

struct TopCurrenciesBarSignal {
  enum class AnimationType : int32_t { Show = 0, Hide = 1 };
  explicit TopCurrenciesBarSignal(AnimationType animation) : Animation(animation) {}
  AnimationType Animation;
};

struct TopCurrenciesBarBuyButtonsSignal {
  explicit TopCurrenciesBarBuyButtonsSignal(bool interactable)
      : AreBuyCurrencyButtonsInteractable(interactable) {}
  bool AreBuyCurrencyButtonsInteractable;
};

}  // namespace zq::bars
