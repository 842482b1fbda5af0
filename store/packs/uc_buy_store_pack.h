// UC_BuyStorePack: buys a store pack for real money. The platform purchase runs through the
// in-app purchase system (the backend checks the receipt and grants the pack); then the pack's
// use is counted on the server ("UpdateStorePack"), its drop tables are opened
// ("ConsumeRewardsOnInventory"), and only then is the platform purchase confirmed, one unit of
// the pack's stock consumed, the home banners and then the shop panels refreshed and every
// IBoughtStorePackOutput told, with the pack's data ready for collecting.
//
//   scene.Resolve<IUC_BuyStorePack>()->Buy("starter_pack");
//
// A pack that is not on offer now (out of stock, outside its window) is not bought, with a log
// line; an unknown id goes to the fatal error handler.
// A failed purchase shows the real-money error popup and changes nothing; a failed server call
// goes to the fatal error handler, the purchase staying pending in the platform store (it is
// delivered again at the next start, where the backend knows it as granted).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "frame/errors/zq_error.h"
#include "store/packs/store_pack_entity_repository.h"
#include "store/packs/store_pack_outputs.h"
#include "store/stores/i_iap_system.h"

namespace zq {

class IUC_BuyStorePack {
 public:
  virtual ~IUC_BuyStorePack() = default;
  virtual void Buy(const std::string& id) = 0;
};

class UC_BuyStorePack final : public IUC_BuyStorePack,
                              public std::enable_shared_from_this<UC_BuyStorePack> {
 public:
  UC_BuyStorePack(std::shared_ptr<IIapSystem> iap,
                  std::shared_ptr<StorePackEntityRepository> repository)
      : iap_(std::move(iap)), repository_(std::move(repository)) {}

  void Buy(const std::string& id) override;

 private:
  void OnPurchased();
  void OnConsumed();

  std::shared_ptr<IIapSystem> iap_;
  std::shared_ptr<StorePackEntityRepository> repository_;
  std::string id_;
};

}  // namespace zq
