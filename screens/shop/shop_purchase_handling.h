// The purchase of one shop pack card, from the tap to the popup that ends it, and the shared
// popups of the shop (ShopPurchaseHandlingUtils's keys).
//
//   ShopPackPurchase::RealMoney(item, ports);      // a pack bought with real money
//   ShopPackPurchase::HardCurrency(item, ports);   // a pack bought with an in-game currency
//
// Both show the waiting screen, check that what the pack grants stays within its currency's
// maximum and buy the item. A success stops the currency cache's synchronisation and shows the
// reward popup; its close adds the bought contents (once, by the popup) and only then is the
// item finished (`ApplyBundle`: the real-money purchase confirmed). Every way a purchase ends
// turns the synchronisation on again, a refusal included. A failure hides the waiting screen and
// reacts by its code: "already used", "cancelled" and "in progress" say nothing, "product
// unavailable" resets the stores, anything else shows the error popup of the code and of the
// price's currency.
//
// The item is held by the flow itself: the card that started it may be recycled and lent out
// again (an ad-hoc popup closing at the tap) without changing what is bought.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "economy/currencies/currency_type.h"
#include "frame/audio/sound.h"
#include "frame/errors/zq_error.h"
#include "store/stores/i_purchasable_store_item.h"

namespace zq {

// What a card's purchase needs of the rest of the game; the shop binds the real services, the
// tests a recorder.
class IShopPurchasePorts {
 public:
  virtual ~IShopPurchasePorts() = default;
  virtual void ShowWaiting() = 0;
  virtual void HideWaiting() = 0;
  virtual void PlaySound(Sound sound) = 0;
  // Exactly one of the three runs: within the maximum, beyond it (CurrencyLimitExceed), or the
  // balance could not be read.
  virtual void ValidateLimit(const std::string& currency, int32_t amount,
                             std::function<void()> within,
                             std::function<void(const ZqError&)> refused) = 0;
  virtual void GetBalance(const std::string& currency, std::function<void(int32_t)> read,
                          std::function<void(const ZqError&)> failed) = 0;
  // The purchase reward popup; `closed` runs once the bought contents have been added.
  virtual void ShowReward(const std::shared_ptr<IPurchasableStoreItem>& item,
                          std::function<void()> closed) = 0;
  virtual void ShowPopup(const std::string& titleKey, const std::string& messageKey,
                         const std::string& buttonKey, std::function<void()> closed) = 0;
  virtual void ResetStoreService() = 0;
  virtual void SetCanSync(bool canSync) = 0;
  virtual void SendScreenTracking(const std::string& screen) = 0;
  virtual void SendInteraction(const std::string& action, const std::string& label) = 0;
  virtual void SoftCurrencyPurchased(const std::shared_ptr<IPurchasableStoreItem>& item) = 0;
};

struct ShopPopupKeys {
  std::string title;
  std::string message;
  std::string button;
};

class ShopPurchaseHandlingUtils {
 public:
  // The error popup's keys for a code and the price's currency type.
  static ShopPopupKeys ErrorPopupKeys(const ZqError& error, CurrencyType type);
  // The title and message of a short balance, by currency type (empty beyond HC and CR).
  static void GetNotEnoughCurrencyTitleLocalisationKey(CurrencyType type, std::string& titleKey,
                                                       std::string& messageKey);
  static ShopPopupKeys GetCurrencyLimitLocalization();
  // The currency type a code names; RM for a code that names none (a platform currency).
  static CurrencyType TypeOfCode(const std::string& code);
};

class ShopPackPurchase {
 public:
  static void RealMoney(std::shared_ptr<IPurchasableStoreItem> item,
                        std::shared_ptr<IShopPurchasePorts> ports);
  static void HardCurrency(std::shared_ptr<IPurchasableStoreItem> item,
                           std::shared_ptr<IShopPurchasePorts> ports);

  // What follows a failed purchase (also used by the other popups that buy).
  static void HandleError(const ZqError& error, const std::shared_ptr<IPurchasableStoreItem>& item,
                          const std::shared_ptr<IShopPurchasePorts>& ports);
  static void HandleSuccess(const std::shared_ptr<IPurchasableStoreItem>& item,
                            const std::shared_ptr<IShopPurchasePorts>& ports);
};

}  // namespace zq
