/*
 * Writes promotion state through R_Promotions, either as the server reported it or with the redeem
 * flag worked out here from the server clock.
 */
#include "store/promotions/uc_update_promotion_state.h"

#include "backend/offers/ds_cache_offers.h"
#include "base/time.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "frame/time/i_server_time_system.h"

namespace zq {

void UC_UpdatePromotionState::UpdatePromotion(const Server::PromotionState& newState) {
  DelayedRecycle();
  if (!ObjectPool::Get<R_Promotions>()->UpdatePromotionState(newState)) {
    LoggerUtil::LogError(LoggerTags::Default, "No promotion with id {0} to update", newState.Id);
  }
}

void UC_UpdatePromotionNextRedeemAvailable::UpdateCurrentPromotion() {
  DelayedRecycle();
  auto promotion = ObjectPool::Get<R_Promotions>()->GetCurrentPromotion();
  if (!promotion) return;
  const int64_t now = base::ToUnixMillis(
      UniqueInstanceLocator::GetRegisteredClass<IServerTimeSystem>()->GetServerTime());
  Server::PromotionState state;
  // Id and NextAvailable go back as read; only the flag is computed.
  state.Id = promotion->Id;
  state.NextAvailable = promotion->NextAvailable;
  // The exact moment counts as available: with NextAvailable 5000, a now of 5000 gives true and
  // 4999 gives false.
  state.IsNextRedeemAvailable = promotion->NextAvailable <= now;
  ObjectPool::Get<R_Promotions>()->UpdatePromotionState(state);
}

}  // namespace zq
