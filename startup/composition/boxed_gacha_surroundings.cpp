/*
 * Passes the boxed gacha panel's two requests on to the Home scene's header and to the ad-hoc
 * store popup, holding no state of its own.
 */
#include "startup/composition/boxed_gacha_surroundings.h"

#include "frame/locator/unique_instance_locator.h"
#include "screens/home/p_home_scene.h"
#include "screens/shop/ad_hoc_shop_popup.h"

namespace zq {

void HomeBoxedGachaSurroundings::SetHeaderButtonsInteractable(bool interactable) {
  // With no home scene component present the request is dropped.
  if (auto* home = UniqueInstanceLocator::PeekSceneComponent<P_HomeScene>()) {
    home->SetHeaderButtonsInteractable(interactable);
  }
}

void HomeBoxedGachaSurroundings::ShowAdHocOffer(bool& hasAlreadyRequestedAdHocStore,
                                                int32_t price) {
  UC_ShowAdHocPopup::Show(hasAlreadyRequestedAdHocStore, price, StorePlacement::AdHocBoxedGacha);
}

}  // namespace zq
