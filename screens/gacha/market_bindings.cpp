/*
 * Makes the market's component types known to the global registry and gives the scene container
 * its default premium presenter and redeem-code use case. Registration is process-wide while the
 * bindings belong to the container passed in, so the two are guarded separately and each can be
 * repeated.
 */
#include "screens/gacha/market_bindings.h"

#include <typeindex>

#include "platform/engine/component_registry.h"
#include "screens/gacha/gacha_card_premium.h"
#include "screens/gacha/gacha_card_timed.h"
#include "screens/gacha/market_screen.h"
#include "screens/gacha/market_type_selector.h"
#include "screens/gacha/redeem_code_item.h"
#include "screens/gacha/tiered_entry.h"
#include "screens/home/gacha_coins_bar.h"
#include "store/promotions/uc_promotion_redeem_code.h"

namespace zq {

void RegisterMarketComponents() {
  auto& registry = engine::ComponentRegistry::Global();
  // P_Gacha is registered first and marks the whole group as done.
  if (registry.Find("P_Gacha") != nullptr) return;
  registry.Register<P_Gacha>("P_Gacha");
  // The coins bar is looked up by type, not by name, so a registration made elsewhere counts too
  // and is not doubled.
  if (registry.Find(std::type_index(typeid(P_GachaCoinsBar))) == nullptr) {
    registry.Register<P_GachaCoinsBar>("P_GachaCoinsBar");
  }
  registry.Register<P_GachaTypeSelector>("P_GachaTypeSelector");
  registry.Register<P_TimedGachaItem>("P_TimedGachaItem");
  registry.Register<PremiumGachaView>("PremiumGachaView");
  registry.Register<TieredGachaEntry>("TieredGachaEntry");
  registry.Register<TieredGachaEntryContract>("TieredGachaEntryContract");
  registry.Register<P_RedeemCodeItem>("P_RedeemCodeItem");
  registry.Register<V_RedeemCodeFieldNavigator>("V_RedeemCodeFieldNavigator");
  registry.Register<V_RedeemCodeField>("V_RedeemCodeField");
}

void InstallMarketBindings(di::Container& scene) {
  // An existing binding wins, so a scene can install its own output before this call.
  if (!scene.HasBinding<IShowPremiumGachaOutput>()) {
    scene.Bind<IShowPremiumGachaOutput>().To<PremiumGachaPresenter>().FromNew().AsSingle();
  }
  // The redeem-code item's call, one per redeem.
  if (!scene.HasBinding<IUC_PromotionRedeemCode>()) {
    scene.Bind<IUC_PromotionRedeemCode>().To<UC_PromotionRedeemCode>().FromNew().AsTransient();
  }
}

}  // namespace zq
