/*
 * Answers promotion lookups by passing them to the pooled R_Promotions and returning what it
 * finds.
 */
#include "store/promotions/uc_get_promotions_configuration.h"

#include "backend/offers/ds_cache_offers.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"

namespace zq {

std::optional<Server::Promotion> UC_GetPromotionsConfiguration::GetPromotion(
    const std::string& promotionId) {
  // Scheduled before the lookup, so the object also returns to the pool when no promotion is
  // found.
  DelayedRecycle();
  auto promotion = ObjectPool::Get<R_Promotions>()->GetPromotion(promotionId);
  if (!promotion) {
    LoggerUtil::LogError(LoggerTags::Default, "No promotion with id {0}", promotionId);
  }
  return promotion;
}

std::optional<Server::Promotion> UC_GetPromotionsConfiguration::GetCurrentPromotion() {
  DelayedRecycle();
  return ObjectPool::Get<R_Promotions>()->GetCurrentPromotion();
}

}  // namespace zq
