// UC_FillPremiumGacha (IUC_FillPremiumGacha): makes a premium gacha card: a view from the pool
// helper under the market's container, moved to the first place among its siblings, bound to
// its view model. A pool with no template makes nothing (logged). Built per request by the home
// scene's container.
#pragma once

#include <memory>

#include "economy/gacha/i_show_premium_gacha_output.h"
#include "economy/gacha/premium_gacha_view_model.h"

namespace zq {

class IUC_FillPremiumGacha {
 public:
  virtual ~IUC_FillPremiumGacha() = default;
  // The card made, or null.
  virtual APremiumGachaView* CreatePremiumGacha(
      std::shared_ptr<PremiumGachaViewModel> premiumGachaViewModel,
      std::shared_ptr<PremiumGachaPoolHelper> premiumGachaPoolHelper,
      engine::GameObject* gachaItemsContainer) = 0;
};

class UC_FillPremiumGacha final : public IUC_FillPremiumGacha {
 public:
  APremiumGachaView* CreatePremiumGacha(
      std::shared_ptr<PremiumGachaViewModel> premiumGachaViewModel,
      std::shared_ptr<PremiumGachaPoolHelper> premiumGachaPoolHelper,
      engine::GameObject* gachaItemsContainer) override;
};

}  // namespace zq
