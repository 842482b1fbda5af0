/*
 * Checks shop packs and runs their purchase. Purchase takes the busy flag, calls the server,
 * debits the cached balance after a successful reply, and ends in Finish, which releases the flag
 * and settles the promise. Every purchase has a number that its callbacks compare with the current
 * one before they act. The item must be owned by a shared_ptr, as Create makes it, because the
 * callbacks reach it through weak_from_this.
 */
#include "store/stores/virtual_store_item.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "backend/cloudscript/com_call_method_on_server.h"
#include "backend/cloudscript/server_methods.h"
#include "base/format.h"
#include "economy/currencies/currency_type.h"
#include "economy/currencies/uc_modify_currency.h"
#include "frame/locator/containers.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "records/shop_records.h"
#include "store/stores/i_iap_system.h"

namespace zq {

namespace {

bool IsKnownCurrency(const std::string& code) {
  if (code.empty()) return false;
  // Tries the codes of the values 0 to ADS, so a currency placed after ADS in the enum would be
  // unknown here.
  for (int32_t i = 0; i <= static_cast<int32_t>(CurrencyType::ADS); ++i) {
    if (zq::CurrencyCode(static_cast<CurrencyType>(i)) == code) return true;
  }
  return false;
}

}  // namespace

std::shared_ptr<VirtualStoreItem> VirtualStoreItem::Create(
    const Server::ShopCurrencyPackData& data) {
  std::string fault;
  if (!IsKnownCurrency(data.costType)) {
    fault = "an unknown price currency \"" + data.costType + "\"";
  } else if (!IsKnownCurrency(data.contentType)) {
    fault = "an unknown content currency \"" + data.contentType + "\"";
  } else if (!std::isfinite(data.costAmount) || data.costAmount < 0.0f ||
             data.costAmount >= static_cast<float>(std::numeric_limits<int32_t>::max())) {
    // The largest int32, 2147483647, becomes 2147483648 as a float, so the bound is exclusive: a
    // price equal to it would not fit the cast to int32_t in Purchase.
    fault = "a price out of range";
  } else if (data.contentAmount <= 0) {
    fault = "no content";
  }
  if (!fault.empty()) {
    LoggerUtil::LogError(LoggerTags::Shop, "Shop pack {0} has {1}; it is skipped", data.packId,
                         fault);
    return nullptr;
  }
  return std::make_shared<VirtualStoreItem>(data);
}

std::string VirtualStoreItem::CostText() const {
  return base::Format("{0}", ItemData.costAmount);
}

const PlayFabStoreConfig& VirtualStoreItem::Config() const {
  // HasConfig answers false for these items, so callers must ask it before they read the
  // configuration.
  throw std::logic_error("This is a shared interface that can be implemented.");
}

Promise<>& VirtualStoreItem::Purchase() {
  auto iap = Containers::TryResolve<IIapSystem>();
  if (!iap) {
    // Without the purchase system nothing guards against a second purchase: refuse.
    promise_.Reset();
    promise_.ReportFail(ZqError(ZqErrorCode::InAppPurchaseError, "No purchase system"));
    return promise_;
  }
  if (iap->IsBusy()) {
    // The running purchase keeps its flag: it clears it itself when it ends. This refusal gets
    // a promise of its own so that the running purchase's promise is left alone.
    refusal_.Reset();
    refusal_.ReportFail(ZqError(ZqErrorCode::PurchaseInProgress));
    return refusal_;
  }
  // Taken before the server call, so another purchase that starts while this one waits is refused
  // by the check above.
  iap->SetIsBusy(true);
  promise_.Reset();
  const uint64_t purchase = ++purchase_;
  auto request = std::make_shared<Server::ShopCurrencyPurchaseRequest>();
  request->packId = ItemData.packId;
  // The callbacks hold the item weakly, so a pending call does not keep it alive.
  std::weak_ptr<VirtualStoreItem> weak = weak_from_this();
  ObjectPool::Get<
      COM_CallMethodOnServer<Server::ShopCurrencyPurchaseRequest, Server::ServerResponse>>()
      ->Call(ServerMethods::PurchaseShopPackageWithCurrency, request,
             CallOptions::ShowWaitingServerScreen)
      .OnSuccess([weak, iap, purchase](const Server::ServerResponse& reply) {
        auto self = weak.lock();
        if (!self || self->purchase_ != purchase) return;
        // A call that went through can still carry a refusal. It fails the promise with the name
        // of the server's code, before the balance is touched.
        if (reply.errorCode != Server::EErrorCodes::SUCCESS) {
          const ZqError error(ZqErrorCode::Unknown, Server::EErrorCodesName(reply.errorCode));
          self->Finish(iap, &error);
          return;
        }
        const auto price = static_cast<int32_t>(self->ItemData.costAmount);
        // The debit is a negative change: a price of 50 alters the cached balance by -50. The
        // promise waits for this step, so its handlers find the balance already lowered when the
        // debit succeeds.
        ObjectPool::Get<UC_ModifyCurrency>()
            ->ModifyCurrency(self->ItemData.costType, -price, false)
            .OnSuccess([weak, iap, purchase](const int32_t&) {
              auto item = weak.lock();
              if (item && item->purchase_ == purchase) item->Finish(iap, nullptr);
            })
            .OnFail([weak, iap, purchase](const ZqError& error) {
              // The server has charged: the purchase stands; the cache catches up at the next
              // synchronisation.
              LoggerUtil::LogError(LoggerTags::Shop, "The cached balance was not debited: {0}",
                                   error.ToString());
              auto item = weak.lock();
              if (item && item->purchase_ == purchase) item->Finish(iap, nullptr);
            });
      })
      .OnFail([weak, iap, purchase](const ZqError& error) {
        auto self = weak.lock();
        if (self && self->purchase_ == purchase) self->Finish(iap, &error);
      });
  return promise_;
}

void VirtualStoreItem::Finish(const std::shared_ptr<IIapSystem>& iap, const ZqError* error) {
  // Released before the promise is settled, so a handler that starts another purchase does not
  // find the system busy with this one.
  iap->SetIsBusy(false);
  if (error) {
    promise_.ReportFail(*error);
  } else {
    promise_.Fulfill();
  }
}

}  // namespace zq
