// HomeBoxedGachaSurroundings: the boxed gacha panel's IBoxedGachaPanelSurroundings in the Home
// scene: the home header's buttons and the store's ad-hoc offer (placement AdHocBoxedGacha).
#pragma once

#include "screens/gacha/p_boxed_gacha_panel.h"

namespace zq {

class HomeBoxedGachaSurroundings final : public IBoxedGachaPanelSurroundings {
 public:
  void SetHeaderButtonsInteractable(bool interactable) override;
  void ShowAdHocOffer(bool& hasAlreadyRequestedAdHocStore, int32_t price) override;
};

}  // namespace zq
