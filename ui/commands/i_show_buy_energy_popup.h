// IShowBuyEnergyPopup: how a screen opens the energy refill popup (the home header's energy
// counter, the matchmaking panel when a match lacks energy). The shop's popup implements it in
// the home scene's container; BuyEnergyPopupParams says why it opens.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace zq {

// Where the energy purchase was asked from.
enum class CallSource : int32_t { TopBar = 0, TourMatch = 1, LeagueMatch = 2 };

// The one description of a request for the popup: the shop's presenter parameters carry it.
struct BuyEnergyPopupParams {
  using EVia = CallSource;
  std::string TitleKey;
  CallSource Via = CallSource::TopBar;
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
