/*
 * Runs the purchase of a pack from the tap to its outcome, reaching the rest of the game only
 * through the ports. Each step starts from the callback of the one before: the balance (in-game
 * currency only), the currency's limit, the purchase, then the reward popup. A refusal at any step
 * goes to one shared failure callback, which takes the waiting screen down before reacting to the
 * code. The callbacks hold the item and the ports by shared pointer, so both outlive the call that
 * started the flow.
 */
#include "screens/shop/shop_purchase_handling.h"

#include <utility>

#include "base/format.h"
#include "frame/logging/logger_util.h"

namespace zq {

namespace {

// The server code of a short balance noticed by the client itself.
constexpr auto kClientCheckServerCode = static_cast<Server::EErrorCodes>(9999);

// The callbacks move into the handlers of the item's purchase, and whatever they capture stays
// alive with those handlers.
void Buy(const std::shared_ptr<IPurchasableStoreItem>& item,
         const std::shared_ptr<IShopPurchasePorts>& ports, std::function<void()> succeeded,
         std::function<void(const ZqError&)> failed) {
  item->Purchase()
      .OnSuccess([succeeded = std::move(succeeded)] { succeeded(); })
      .OnFail([failed = std::move(failed)](const ZqError& error) { failed(error); });
  (void)ports;
}

}  // namespace

// Tries the enum's numbers from 0 up to and including ADS and compares the code of each, so a
// currency type numbered after ADS would not be found and would come back as RM.
CurrencyType ShopPurchaseHandlingUtils::TypeOfCode(const std::string& code) {
  for (int32_t i = 0; i <= static_cast<int32_t>(CurrencyType::ADS); ++i) {
    if (CurrencyCode(static_cast<CurrencyType>(i)) == code) return static_cast<CurrencyType>(i);
  }
  return CurrencyType::RM;
}

void ShopPurchaseHandlingUtils::GetNotEnoughCurrencyTitleLocalisationKey(CurrencyType type,
                                                                         std::string& titleKey,
                                                                         std::string& messageKey) {
  switch (type) {
    case CurrencyType::HC:
      titleKey = "currency_not_enough_hard_currency_title";
      messageKey = "currency_not_enough_hard_currency_description";
      return;
    case CurrencyType::CR:
      titleKey = "shop_purchase_no_enough_currency_title";
      messageKey = "shop_purchase_no_enough_currency_description";
      return;
    default:
      // Cleared, not left alone, so that the caller can tell by an empty title that the type has
      // no texts, whatever the strings held before.
      titleKey.clear();
      messageKey.clear();
  }
}

ShopPopupKeys ShopPurchaseHandlingUtils::GetCurrencyLimitLocalization() {
  return {"popup_purchase_exceded_limit_title", "popup_purchase_exceded_limit_description",
          "popup_purchase_exceded_limit_button"};
}

ShopPopupKeys ShopPurchaseHandlingUtils::ErrorPopupKeys(const ZqError& error, CurrencyType type) {
  if (error.errorCode == ZqErrorCode::CurrencyLimitExceed) return GetCurrencyLimitLocalization();
  if (error.errorCode == ZqErrorCode::NotEnoughtCurrency) {
    // Example: a price in ADS gets an empty title back and so takes the two
    // shop_purchase_no_enough texts, the same ones CR has; HC keeps its own pair.
    ShopPopupKeys keys{"", "", "common_button_ok"};
    GetNotEnoughCurrencyTitleLocalisationKey(type, keys.title, keys.message);
    // A currency without texts of its own says what any short balance says, never a raw key or
    // an empty popup.
    if (keys.title.empty()) {
      keys.title = "shop_purchase_no_enough_currency_title";
      keys.message = "shop_purchase_no_enough_currency_description";
    }
    return keys;
  }
  return {"shop_purchase_failure_title", "shop_purchase_failure_description", "common_button_ok"};
}

void ShopPackPurchase::HandleSuccess(const std::shared_ptr<IPurchasableStoreItem>& item,
                                     const std::shared_ptr<IShopPurchasePorts>& ports) {
  // Switched off before the popup is asked for, because the popup's close switches it on again: in
  // the other order, a close that came at once would be overridden and the synchronisation would
  // stay off.
  ports->SetCanSync(false);
  ports->ShowReward(item, [item, ports] {
    ports->SetCanSync(true);
    item->ApplyBundle();
    LoggerUtil::Log(LoggerTags::Shop, "Purchase of {0} finished after its popup", item->Id());
  });
}

void ShopPackPurchase::HandleError(const ZqError& error,
                                   const std::shared_ptr<IPurchasableStoreItem>& item,
                                   const std::shared_ptr<IShopPurchasePorts>& ports) {
  // Done ahead of the switch, since several of its cases return early and each must leave the
  // synchronisation on.
  ports->SetCanSync(true);
  switch (error.errorCode) {
    case ZqErrorCode::PurchaseReceiptAlreadyUsed:
    case ZqErrorCode::PurchaseCancelledByUser:
    case ZqErrorCode::PurchaseInProgress:
      LoggerUtil::Log(LoggerTags::Shop, "Purchase of {0} ended without a popup: {1}", item->Id(),
                      error.ToString());
      return;
    case ZqErrorCode::ProductUnavailable:
      LoggerUtil::LogWarning(LoggerTags::Shop, "Product {0} unavailable: the stores start again",
                             item->Id());
      ports->ResetStoreService();
      return;
    default:
      break;
  }
  LoggerUtil::LogError(LoggerTags::Shop, "Purchase of {0} failed: {1}", item->Id(),
                       error.ToString());
  // The item's price code is turned back into a type because only a short balance has texts that
  // depend on the currency; the other codes ignore it.
  const ShopPopupKeys keys = ShopPurchaseHandlingUtils::ErrorPopupKeys(
      error, ShopPurchaseHandlingUtils::TypeOfCode(item->CurrencyCode()));
  ports->ShowPopup(keys.title, keys.message, keys.button,
                   [ports] { ports->PlaySound(Sound::Button); });
}

void ShopPackPurchase::RealMoney(std::shared_ptr<IPurchasableStoreItem> item,
                                 std::shared_ptr<IShopPurchasePorts> ports) {
  // Checked before the waiting screen goes up, so a missing item or missing ports leaves nothing
  // on screen to take down.
  if (!item || !ports) return;
  ports->ShowWaiting();
  // Shared by the limit check and the purchase, so a refusal from either ends the same way.
  auto failed = [item, ports](const ZqError& error) {
    ports->HideWaiting();
    HandleError(error, item, ports);
  };
  ports->ValidateLimit(
      item->Type(), item->Reward(),
      [item, ports, failed] {
        Buy(
            item, ports,
            [item, ports] {
              ports->HideWaiting();
              HandleSuccess(item, ports);
            },
            failed);
      },
      failed);
  // Runs when the requests have been started, not when they have ended, unless the ports answer at
  // once; nothing here may rely on the purchase's outcome.
  ports->PlaySound(Sound::GetCurrencyButton);
}

void ShopPackPurchase::HardCurrency(std::shared_ptr<IPurchasableStoreItem> item,
                                    std::shared_ptr<IShopPurchasePorts> ports) {
  if (!item || !ports) return;
  ports->ShowWaiting();
  auto failed = [item, ports](const ZqError& error) {
    ports->HideWaiting();
    HandleError(error, item, ports);
    ports->SendScreenTracking("CompraDeMonedas_Fallida");
  };
  ports->GetBalance(
      item->CurrencyCode(),
      [item, ports, failed](int32_t balance) {
        // A balance equal to the price is enough: with a cost of 100, 99 is refused here and 100
        // goes on to the limit check.
        if (static_cast<float>(balance) < item->Cost()) {
          // A short balance found here takes the path of a failed purchase, so it gets the same
          // popup without the purchase being started.
          failed(ZqError(ZqErrorCode::NotEnoughtCurrency, "", kClientCheckServerCode));
          ports->SendScreenTracking("CompraDeMonedas_DineroInsuficiente");
          return;
        }
        ports->ValidateLimit(
            item->Type(), item->Reward(),
            [item, ports, failed] {
              Buy(
                  item, ports,
                  [item, ports] {
                    ports->PlaySound(Sound::PayGems);
                    ports->HideWaiting();
                    // Reported before the reward popup opens, so the report does not wait for the
                    // player to close it.
                    ports->SoftCurrencyPurchased(item);
                    HandleSuccess(item, ports);
                    ports->SendScreenTracking("CompraDeMonedas_Completada");
                  },
                  failed);
            },
            failed);
      },
      failed);
  ports->PlaySound(Sound::GetCurrencyButton);
  ports->SendInteraction("ComprarMonedas", base::Format("{0}", item->Cost()));
}

}  // namespace zq
