/*
 * Sells a currency pack by moving two balances of one player. The state comes from
 * GameStateStore::For, the pack from the title's products, and Save stores the result. Apart from
 * a failed save, every refusal comes before the first balance changes.
 */
#include "server/store/store_functions.h"

#include <cmath>
#include <limits>
#include <string>

#include "server/common/server_function.h"

namespace zq {

namespace {

using Server::EErrorCodes;

const Server::ShopCurrencyPackData* FindPack(const Server::Products& products,
                                             const std::string& packId) {
  for (const auto& pack : products.store.virtualMoney) {
    if (pack.packId == packId) return &pack;
  }
  return nullptr;
}

}  // namespace

void StoreFunctions::Register(sdk::backend::LocalBackend& backend,
                              std::shared_ptr<GameStateStore> store) {
  ServerFunction::Register<Server::ShopCurrencyPurchaseRequest, Server::ServerResponse>(
      backend, "PurchaseShopPackageWithCurrency",
      [store](const sdk::backend::CloudScriptContext& call,
              const Server::ShopCurrencyPurchaseRequest& request) {
        return PurchaseShopPackageWithCurrency(*store, call, request);
      });
}

ServerReply<Server::ServerResponse> StoreFunctions::PurchaseShopPackageWithCurrency(
    GameStateStore& store, const sdk::backend::CloudScriptContext& call,
    const Server::ShopCurrencyPurchaseRequest& request) {
  using Reply = ServerReply<Server::ServerResponse>;
  PlayerState::Outcome refused;
  PlayerGameState* state = store.For(call, refused);
  if (state == nullptr) return Reply::Refuse(refused.code, refused.reason);
  const Server::ShopCurrencyPackData* pack = FindPack(store.Products(), request.packId);
  if (pack == nullptr) {
    return Reply::Refuse(EErrorCodes::INVALID_SHOP_PACKAGE, "no pack " + request.packId);
  }
  // Makes the cast below well defined. As a float, the int32_t maximum rounds up to 2147483648,
  // which no longer fits, hence >= and not >.
  if (!std::isfinite(pack->costAmount) || pack->costAmount < 0.0f ||
      pack->costAmount >= static_cast<float>(std::numeric_limits<int32_t>::max()) ||
      pack->contentAmount <= 0) {
    return Reply::Refuse(EErrorCodes::INVALID_SHOP_PACKAGE,
                         "pack " + request.packId + " has an amount out of range");
  }
  const auto price = static_cast<int32_t>(pack->costAmount);
  Server::PlayerDataCurrency* cost = state->FindCurrency(pack->costType);
  Server::PlayerDataCurrency* content = state->FindCurrency(pack->contentType);
  if (cost == nullptr || content == nullptr) {
    return Reply::Refuse(EErrorCodes::INVALID_SHOP_PACKAGE,
                         "pack " + request.packId + " names a currency the player has not");
  }
  if (cost->Value < price) {
    return Reply::Refuse(
        EErrorCodes::NOT_ENOUGH_CURRENCY,
        pack->costType + " " + std::to_string(cost->Value) + " < " + std::to_string(price));
  }
  // Written as a subtraction so the test itself cannot overflow; contentAmount is known to be
  // positive here. A balance of 2147483600 and a pack of 100 are refused, because the limit is
  // 2147483547.
  if (content->Value > std::numeric_limits<int32_t>::max() - pack->contentAmount) {
    return Reply::Refuse(EErrorCodes::INVALID_SHOP_PACKAGE, "the balance would overflow");
  }
  cost->Value -= price;
  cost->LastChangeTime = call.nowMillis;
  // Looked up again: the cost and the content may be one balance.
  content = state->FindCurrency(pack->contentType);
  content->Value += pack->contentAmount;
  content->LastChangeTime = call.nowMillis;
  // When the save fails, the balances in memory are already changed, but the next For replaces
  // them with the stored ones.
  if (refused = store.Save(call, *state); !refused.Ok()) {
    return Reply::Refuse(refused.code, refused.reason);
  }
  return Server::ServerResponse();
}

}  // namespace zq
