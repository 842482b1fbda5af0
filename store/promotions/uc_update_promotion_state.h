// UC_UpdatePromotionState: writes back the state the server reports for a promotion (its next
// redeem time and whether a redeem is allowed). UC_UpdatePromotionNextRedeemAvailable recomputes
// locally whether the current promotion's next redeem is allowed now: its NextAvailable at or
// before the server time. Both pooled, answering at once, back in the pool 0.1 s later; a state
// for a promotion the title does not hold is dropped with an error line, and with no current
// promotion there is nothing to recompute.
#pragma once

#include "frame/pool/poolable_class.h"
#include "records/promotion_records.h"

namespace zq {

class UC_UpdatePromotionState final : public PoolableClass {
 public:
  void UpdatePromotion(const Server::PromotionState& newState);

 private:
  void OnRecycled() override {}
};

class UC_UpdatePromotionNextRedeemAvailable final : public PoolableClass {
 public:
  void UpdateCurrentPromotion();

 private:
  void OnRecycled() override {}
};

}  // namespace zq
