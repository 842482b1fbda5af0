/*
 * Connects the purchase flow to the game's services, looked up at each call instead of being kept.
 * Where the UI manager, the store lists, the store service or a tracking or telemetry receiver is
 * missing, the call does nothing or falls back, so the flow can go on without them. Balance, limit
 * and reward go through pooled use cases that answer by callback. The object has no state of its
 * own; the synchronisation flag it sets belongs to the currency cache and is shared by all
 * purchases.
 */
#include "screens/shop/shop_purchase_ports.h"

#include <utility>

#include "analytics/tracking/i_send_interaction_event_command.h"
#include "analytics/tracking/i_send_screen_tracking_event_command.h"
#include "backend/assets/uc_load_asset.h"
#include "backend/currencies/ds_cache_player_currencies.h"
#include "economy/currencies/uc_get_player_currency.h"
#include "economy/currencies/uc_validate_purchase_currency_limit.h"
#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "frame/telemetry/telemetry_events.h"
#include "frame/telemetry/telemetry_system.h"
#include "screens/shop/p_shop_reward_popup.h"
#include "screens/shop/shop_ui.h"
#include "store/stores/ds_store_screen_items_by_currency_type.h"
#include "store/stores/store_service.h"
#include "ui/manager/ui_manager.h"
#include "ui/presenters/generic_popup_params.h"

namespace zq {

namespace {

// The key of the store-screen list that holds the item ("HC", "RM"), or empty.
std::string StoreOf(const IPurchasableStoreItem& item) {
  // Searches by id, not by pointer, and returns the key of the first list with a match. Empty
  // entries are skipped; without the lists, or without a match, the result is an empty key.
  auto lists = Containers::TryResolve<IDS_StoreScreenItemsByCurrencyType>();
  if (!lists) return "";
  for (const auto& [key, items] : lists->Get()) {
    for (const auto& listed : items) {
      if (listed && listed->Id() == item.Id()) return key;
    }
  }
  return "";
}

}  // namespace

void ShopPurchasePorts::ShowWaiting() {
  if (auto* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>()) {
    ui->ShowWaitingToServerScreen();
  }
}

void ShopPurchasePorts::HideWaiting() {
  if (auto* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>()) {
    ui->HideWaitingToServerScreen();
  }
}

void ShopPurchasePorts::PlaySound(Sound sound) {
  shop::Play(sound);
}

void ShopPurchasePorts::ValidateLimit(const std::string& currency, int32_t amount,
                                      std::function<void()> within,
                                      std::function<void(const ZqError&)> refused) {
  // An unreadable balance ends the purchase as a failure too: never a waiting screen left up.
  auto failed = refused;
  // The use case tells a refusal from an unreadable balance, but the flow has one callback for
  // both. The copy in `failed` has to be made before `refused` is moved from in this call.
  ObjectPool::Get<UC_ValidatePurchaseCurrencyLimit>()->ValidateCurrency(
      currency, amount, std::move(within), std::move(refused), std::move(failed));
}

void ShopPurchasePorts::GetBalance(const std::string& currency, std::function<void(int32_t)> read,
                                   std::function<void(const ZqError&)> failed) {
  ObjectPool::Get<UC_GetPlayerCurrency>()
      ->GetCurrency(currency)
      .OnSuccess([read](const std::shared_ptr<PlayerDataCurrency>& balance) {
        // A player without an entry for the currency counts as having 0, so any price above 0 is
        // then refused as a short balance instead of failing as an error.
        read(balance ? balance->amount : 0);
      })
      .OnFail([failed](const ZqError& error) { failed(error); });
}

void ShopPurchasePorts::ShowReward(const std::shared_ptr<IPurchasableStoreItem>& item,
                                   std::function<void()> closed) {
  // Held by shared pointer so that the nested callbacks below share one function instead of each
  // copying it with everything it captured.
  auto done = std::make_shared<std::function<void()>>(std::move(closed));
  // Two steps: the library of pack assets is loaded first, then the popup is shown with it.
  // `closed` runs only from the popup's own success, which is what lets the caller finish the item
  // there.
  ObjectPool::Get<UC_LoadAsset>()
      ->LoadAsset<ShopPackLibrary>(ShopPackLibrary::kBundle, ShopPackLibrary::kAsset,
                                   LoadingAssetType::Synchronous)
      .OnSuccess([item, done](const std::shared_ptr<ShopPackLibrary>& library) {
        ObjectPool::Get<UC_RewardPopup>()
            ->Show(item, StoreOf(*item), *library)
            .OnSuccess([done] { (*done)(); })
            .OnFail([](const ZqError& error) {
              LoggerUtil::LogError(LoggerTags::Shop, "The purchase reward popup failed: {0}",
                                   error.ToString());
            });
      })
      .OnFail([](const ZqError& error) { GeneralUtils::DefaultFatalErrorHandler(error); });
}

void ShopPurchasePorts::ShowPopup(const std::string& titleKey, const std::string& messageKey,
                                  const std::string& buttonKey, std::function<void()> closed) {
  UIManager* ui = UniqueInstanceLocator::PeekSceneComponent<UIManager>();
  if (!ui) {
    LoggerUtil::LogError(LoggerTags::Shop, "No UI manager to show {0} on", titleKey);
    // With nothing to show the popup on, the close callback runs at once, so whatever the caller
    // does after the popup still happens.
    if (closed) closed();
    return;
  }
  auto params = ObjectPool::Get<Generic1ButtonPopupParams>();
  params->Title = shop::Text(titleKey);
  params->Message = shop::Text(messageKey);
  params->ButtonText = shop::Text(buttonKey);
  params->ButtonCallback = GeneralUtils::EmptyMethod;
  // The caller's callback goes to the close slot and the button slot gets an empty method. A
  // missing callback is replaced too, so neither slot holds an empty function that would throw
  // when called.
  params->ButtonCloseCallback = closed ? std::move(closed) : GeneralUtils::EmptyMethod;
  ui->Show(params);
}

void ShopPurchasePorts::ResetStoreService() {
  if (auto service = Containers::TryResolve<IStoreService>()) service->Reset();
}

void ShopPurchasePorts::SetCanSync(bool canSync) {
  // One static flag for the whole cache, not one per purchase: the last call decides, whichever
  // purchase made it.
  DS_Cache_PlayerCurrencies::CanSync = canSync;
}

void ShopPurchasePorts::SendScreenTracking(const std::string& screen) {
  if (auto command = Containers::TryResolve<ISendScreenTrackingEventCommand>()) {
    command->Execute(screen, "");
  }
}

void ShopPurchasePorts::SendInteraction(const std::string& action, const std::string& label) {
  if (auto command = Containers::TryResolve<ISendInteractionEventCommand>()) {
    command->Execute("Interacción", action, label);
  }
}

void ShopPurchasePorts::SoftCurrencyPurchased(const std::shared_ptr<IPurchasableStoreItem>& item) {
  // The event is built only when there is a dispatcher to take it.
  if (auto dispatcher = Containers::TryResolve<ITelemetryDispatcher>()) {
    dispatcher->Dispatch(SoftCurrencyPurchaseTelemetryEvent(item));
  }
}

}  // namespace zq
