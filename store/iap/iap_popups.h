// IapPopups: the in-app purchase system's own popups over the generic one-button popup: the
// real-money error popup ("popup_purchase_exceded_limit_*" for CurrencyLimitExceed, the
// "shop_purchase_failure_*" texts for every other code) and the generic success popup
// ("shop_purchase_success_*"), each with the button "common_button_ok". The button, the close
// button and the back key all close it, and onClosed runs once, when it has closed.
//
//   popups.ShowGenericSuccess([] { /* confirm the purchase */ });
//
// With no UI manager in the scene, nothing can be shown: the popup is logged and onClosed runs
// at once, so a queue of purchases waiting on it is not stuck.
#pragma once

#include <functional>

#include "store/iap/i_iap_popups.h"

namespace zq {

class IapPopups final : public IIapPopups {
 public:
  void ShowRealMoneyError(const ZqError& error, std::function<void()> onClosed) override;
  void ShowGenericSuccess(std::function<void()> onClosed) override;
};

}  // namespace zq
