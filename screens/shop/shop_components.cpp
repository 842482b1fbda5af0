/*
 * Makes the shop's screen, popup and pack panel types known to the engine by name, after the
 * components of the store prefabs.
 */
#include "screens/shop/shop_components.h"

#include "platform/engine/component_registry.h"
#include "screens/shop/ad_hoc_shop_popup.h"
#include "screens/shop/p_buy_energy_popup.h"
#include "screens/shop/p_shop.h"
#include "screens/shop/p_shop_reward_popup.h"
#include "screens/shop/store_pack_panels.h"
#include "screens/shop/store_pack_popup.h"
#include "store/stores/store_prefabs_instance_helper.h"

namespace zq {

void RegisterShopComponents() {
  StorePrefabsInstanceHelper::RegisterComponents();
  auto& registry = engine::ComponentRegistry::Global();
  // One lookup stands for the whole group: P_Shop is registered first, so finding it means an
  // earlier call went through this list and a second registration is skipped.
  if (registry.Find("P_Shop") != nullptr) return;
  registry.Register<P_Shop>("P_Shop");
  registry.Register<P_ShopRewardPopup>("P_ShopRewardPopup");
  registry.Register<P_BuyEnergyPopup>("P_BuyEnergyPopup");
  registry.Register<AdHocShopPopup>("AdHocShopPopup");
  registry.Register<PackPopupItemView>("PackPopupItemView");
  registry.Register<StorePackPopupView>("StorePackPopupView");
  registry.Register<StorePackPanelView>("StorePackPanelView");
}

}  // namespace zq
