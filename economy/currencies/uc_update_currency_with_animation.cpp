/*
 * Supplies the adding step of the gain animation by passing the amount to a pooled
 * UC_ModifyCurrency.
 */
#include "economy/currencies/uc_update_currency_with_animation.h"

#include "frame/pool/object_pool.h"

namespace zq {

Promise<int32_t>& UC_UpdateCurrencyWithAnimation::ModifyCurrency() {
  // Kept until recycling, because the promise reference returned below was obtained from this
  // object.
  modify_ = ObjectPool::Get<UC_ModifyCurrency>();
  return modify_->ModifyCurrency(CurrencyToUpdate(), true);
}

void UC_UpdateCurrencyWithAnimation::OnRecycled() {
  UC_UpdateCurrencyWithAnimationBase::OnRecycled();
  modify_.reset();
}

}  // namespace zq
