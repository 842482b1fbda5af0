// UC_SetCurrencyWithAnimation: the gain animation whose step sets the balance to the amount
// (the buy-energy popup after a refill, with the server's new balance); the balance may go down.
// An unknown code fails with CurrencyDoesNotExistOnDictionary and changes nothing.
#pragma once

#include "economy/currencies/uc_update_currency_with_animation_base.h"

namespace zq {

class UC_SetCurrencyWithAnimation final : public UC_UpdateCurrencyWithAnimationBase {
 protected:
  Promise<int32_t>& ModifyCurrency() override;
  void OnRecycled() override;

 private:
  Promise<int32_t> setPromise_;
};

}  // namespace zq
