/*
 * Takes a card view from the pool, places it and binds it; a missing helper is treated like a pool
 * that yields no view.
 */
#include "economy/gacha/uc_fill_premium_gacha.h"

#include "frame/logging/logger_util.h"
#include "platform/engine/sibling_order.h"

namespace zq {

APremiumGachaView* UC_FillPremiumGacha::CreatePremiumGacha(
    std::shared_ptr<PremiumGachaViewModel> premiumGachaViewModel,
    std::shared_ptr<PremiumGachaPoolHelper> premiumGachaPoolHelper,
    engine::GameObject* gachaItemsContainer) {
  APremiumGachaView* view = premiumGachaPoolHelper
                                ? premiumGachaPoolHelper->GetNewInstance(gachaItemsContainer)
                                : nullptr;
  if (view == nullptr) {
    LoggerUtil::LogError(LoggerTags::Gacha, "No premium gacha card template for {0}",
                         premiumGachaViewModel ? premiumGachaViewModel->GachaId : "");
    return nullptr;
  }
  // Each new card goes in front of the earlier ones, so cards made in the order 1, 2, 3 stand as
  // 3, 2, 1.
  engine::SetAsFirstSibling(view->GetGameObject());
  // The view model is moved away here, so it must not be read after this line.
  view->Init(std::move(premiumGachaViewModel));
  return view;
}

}  // namespace zq
