// ShopPurchasePorts: the game's services behind a shop card's purchase (IShopPurchasePorts): the
// UI manager's waiting screen and popups, the project's audio, the currency limit and balance
// use cases, the reward popup over the shop pack library, the store service, the currency
// cache's synchronisation flag and the tracking commands.
#pragma once

#include <memory>
#include <string>

#include "screens/shop/shop_purchase_handling.h"

namespace zq {

class ShopPurchasePorts final : public IShopPurchasePorts {
 public:
  void ShowWaiting() override;
  void HideWaiting() override;
  void PlaySound(Sound sound) override;
  void ValidateLimit(const std::string& currency, int32_t amount, std::function<void()> within,
                     std::function<void(const ZqError&)> refused) override;
  void GetBalance(const std::string& currency, std::function<void(int32_t)> read,
                  std::function<void(const ZqError&)> failed) override;
  void ShowReward(const std::shared_ptr<IPurchasableStoreItem>& item,
                  std::function<void()> closed) override;
  void ShowPopup(const std::string& titleKey, const std::string& messageKey,
                 const std::string& buttonKey, std::function<void()> closed) override;
  void ResetStoreService() override;
  void SetCanSync(bool canSync) override;
  void SendScreenTracking(const std::string& screen) override;
  void SendInteraction(const std::string& action, const std::string& label) override;
  void SoftCurrencyPurchased(const std::shared_ptr<IPurchasableStoreItem>& item) override;
};

}  // namespace zq
