// UC_UpdateCurrencyWithAnimation: the gain animation whose step adds the amount to the balance
// (UC_ModifyCurrency, the counter rolling). Used for match, level-up and sale rewards and the
// reward popups.
//
//   ObjectPool::Get<UC_UpdateCurrencyWithAnimation>()
//       ->UpdateCurrencyWithAnimation({"CR", 250}, rewardPosition)
//       .Finally(closePanel);
#pragma once

#include <memory>

#include "economy/currencies/uc_modify_currency.h"
#include "economy/currencies/uc_update_currency_with_animation_base.h"

namespace zq {

class UC_UpdateCurrencyWithAnimation final : public UC_UpdateCurrencyWithAnimationBase {
 protected:
  Promise<int32_t>& ModifyCurrency() override;
  void OnRecycled() override;

 private:
  std::shared_ptr<UC_ModifyCurrency> modify_;
};

}  // namespace zq
