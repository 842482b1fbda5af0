// StoreFunctions: the shop of the embedded game server: "PurchaseShopPackageWithCurrency" sells
// one of the title's hard-currency packs (Products.store.virtualMoney) for its price in an
// in-game currency. The pack and its price are the title's, never the client's; a pack the title
// does not sell, or whose data does not hold up (an unknown or negative amount), is refused with
// INVALID_SHOP_PACKAGE, a price the balance does not cover with NOT_ENOUGH_CURRENCY, changing
// nothing. An accepted purchase debits the price, credits the content and is saved before the
// reply.
#pragma once

#include <memory>

#include "platform/sdk/backend/local_backend.h"
#include "records/shop_records.h"
#include "server/common/server_reply.h"
#include "server/state/game_state_store.h"

namespace zq {

class StoreFunctions {
 public:
  static void Register(sdk::backend::LocalBackend& backend, std::shared_ptr<GameStateStore> store);

  static ServerReply<Server::ServerResponse> PurchaseShopPackageWithCurrency(
      GameStateStore& store, const sdk::backend::CloudScriptContext& call,
      const Server::ShopCurrencyPurchaseRequest& request);
};

}  // namespace zq
