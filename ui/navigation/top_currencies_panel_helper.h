// TopCurrenciesPanelHelper: shows or hides the home header's currencies bar and makes its buy
// buttons react or not, by firing TopCurrenciesBarSignal and TopCurrenciesBarBuyButtonsSignal
// on the scene container's signal bus. Stateless; make one where needed. The tokens bar has no
// signal: ShowTokensBar and HideTokensBar do nothing.
#pragma once

namespace zq {

class TopCurrenciesPanelHelper {
 public:
  void ShowTopCurrenciesBar();
  void HideTopCurrenciesBar();
  void EnableTopCurrenciesBarBuyButtons();
  void DisableTopCurrenciesBarBuyButtons();
  void ShowTokensBar() {}
  void HideTokensBar() {}
};

}  // namespace zq
