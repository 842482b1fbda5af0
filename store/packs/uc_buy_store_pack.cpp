#include "store/packs/uc_buy_store_pack.h"

#include "backend/cloudscript/com_call_method_on_server.h"
#include "backend/cloudscript/server_methods.h"
#include "backend/currencies/ds_cache_player_currencies.h"
#include "economy/common/economy_fatal_error.h"
#include "frame/locator/containers.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "records/shop_records.h"
#include "store/iap/i_iap_popups.h"
#include "ui/manager/general_utils.h"

namespace zq {

void UC_BuyStorePack::Buy(const std::string& id) {
  id_ = id;
  // Only a pack on offer now is paid for: the server would not count one out of stock.
  StorePackEntity* pack = repository_->GetByPackId(id);
  if (pack == nullptr) {
    EconomyFatalError::Report(ZqError(ZqErrorCode::KeyNotFound, "No entity found with id " + id));
    return;
  }
  if (!pack->IsAvailable()) {
    LoggerUtil::LogError(LoggerTags::Shop, "Pack {0} is not on offer; not bought", id);
    return;
  }
  if (iap_->IsBusy()) {
    LoggerUtil::LogError(LoggerTags::Shop, "A purchase is running; pack {0} is not bought", id);
    return;
  }
  auto self = shared_from_this();
  iap_->PurchaseItem(id)
      .OnSuccess([self] { self->OnPurchased(); })
      .OnFail([self](const ZqError& error) {
        // The purchase did not happen: the player is told, nothing changes.
        if (auto popups = Containers::TryResolve<IIapPopups>()) {
          popups->ShowRealMoneyError(error, [] {});
        } else {
          LoggerUtil::LogError(LoggerTags::Shop, "Purchase of pack {0} failed: {1}", self->id_,
                               error.ToString());
        }
      });
}

namespace {

// A failure between the grant and its confirmation ends the purchase's pause of the currency
// synchronisation before the fatal handler takes over.
void PurchaseFailed(const ZqError& error) {
  DS_Cache_PlayerCurrencies::CanSync = true;
  EconomyFatalError::Report(error);
}

}  // namespace

void UC_BuyStorePack::OnPurchased() {
  auto request = std::make_shared<Server::UpdateStorePackRequest>();
  request->Ids = {id_};
  auto self = shared_from_this();
  ObjectPool::Get<COM_CallMethodOnServer<Server::UpdateStorePackRequest, Server::ServerResponse>>()
      ->Call(ServerMethods::UpdateStorePack, request, CallOptions::ShowWaitingServerScreen)
      .OnSuccess([self](const Server::ServerResponse&) {
        ObjectPool::Get<COM_CallMethodOnServer<Server::ConsumeDropTablesResponse>>()
            ->Call(ServerMethods::ConsumeRewardsOnInventory,
                   std::make_shared<Server::ServerRequest>(), CallOptions::ShowWaitingServerScreen)
            .OnSuccess([self](const Server::ConsumeDropTablesResponse&) { self->OnConsumed(); })
            .OnFail(PurchaseFailed);
      })
      .OnFail(PurchaseFailed);
}

void UC_BuyStorePack::OnConsumed() {
  // Granted and counted on the server: the platform purchase can end.
  iap_->ConfirmPendingPurchase(id_);
  StorePackEntity* pack = repository_->GetByPackId(id_);
  if (pack == nullptr) {
    EconomyFatalError::Report(ZqError(ZqErrorCode::KeyNotFound, "No entity found with id " + id_));
    return;
  }
  pack->Buy();
  const ShowStorePackOutputData data = ShowStorePackOutputData::From(*pack, true);
  if (auto banners = Containers::TryResolve<IUC_UpdateStorePacksOnBanner>()) banners->Update();
  if (auto panels = Containers::TryResolve<IUC_UpdateStorePackPanels>()) panels->Update();
  if (Containers::Scene() == nullptr) return;
  for (const auto& output : Containers::ResolveAll<IBoughtStorePackOutput>()) {
    output->OnBought(data);
  }
}

}  // namespace zq
