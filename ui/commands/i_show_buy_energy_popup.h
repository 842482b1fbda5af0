// IShowBuyEnergyPopup: how a screen opens the energy refill popup (the home header's energy
// counter, the matchmaking panel when a match lacks energy). The shop's popup implements it in
// the home scene's container; BuyEnergyPopupParams says why it opens.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace zq {

struct BuyEnergyPopupParams {
  enum class EVia : int32_t { TopBar = 0, TourMatch = 1, LeagueMatch = 2 };
  std::string TitleKey;
  EVia Via = EVia::TopBar;
  // The energy the match costs (matches only).
  int32_t MatchCost = 0;
  // The game mode's name key (matches only).
  std::string GameModeKey;
  std::function<void()> OnClose;
};

class IShowBuyEnergyPopup {
 public:
  virtual ~IShowBuyEnergyPopup() = default;
  virtual void Show(const BuyEnergyPopupParams& params) = 0;
};

}  // namespace zq
