/*
 * Charges prices and credits grants on the in-memory player state the caller passes in, and adds
 * granted cards to its inventory. Charge and Credit run all their checks before the first write,
 * so a refusal leaves the state as it was. Nothing is saved here: the caller stores the state,
 * along with the GachaRandom counters that GrantUnit moves on.
 */
#include "server/gacha/gacha_ledger.h"

#include <limits>

namespace zq {

namespace {

using Server::EErrorCodes;

Server::PlayerDataCurrency* Find(Server::GetInitialDataResponse& state, const std::string& id) {
  for (Server::PlayerDataCurrency& c : state.currencies) {
    if (c.Id == id) return &c;
  }
  return nullptr;
}

}  // namespace

PlayerState::Outcome GachaLedger::Charge(Server::GetInitialDataResponse& state,
                                         const Server::Currency& price, int64_t nowMillis) {
  if (price.Amount < 0 || (price.Id.empty() && price.Amount != 0)) {
    return {EErrorCodes::INVALID_TITLE_DATA,
            "Title data: a price of " + std::to_string(price.Amount) + " '" + price.Id + "'"};
  }
  // This test comes after the sign check, so a negative "ADS" price is still refused. A price of 0
  // with an empty id is let through as free.
  if (price.Amount == 0 || price.Id == "ADS") return {};
  Server::PlayerDataCurrency* balance = Find(state, price.Id);
  if (!balance || balance->Value < price.Amount) {
    return {EErrorCodes::NOT_ENOUGH_CURRENCY, "Not enough " + price.Id + ": " +
                                                  std::to_string(balance ? balance->Value : 0) +
                                                  " < " + std::to_string(price.Amount)};
  }
  balance->Value -= price.Amount;
  balance->LastChangeTime = nowMillis;
  return {};
}

PlayerState::Outcome GachaLedger::Credit(Server::GetInitialDataResponse& state,
                                         const Server::Currency& grant, int64_t nowMillis) {
  if (grant.Id.empty() || grant.Amount < 0) {
    return {EErrorCodes::INVALID_REWARD_DROP,
            "A grant of " + std::to_string(grant.Amount) + " '" + grant.Id + "'"};
  }
  Server::PlayerDataCurrency* balance = Find(state, grant.Id);
  // Summed in 64 bits, so a balance near the 32-bit limit is caught by the test below instead of
  // wrapping.
  const int64_t total = int64_t{balance ? balance->Value : 0} + grant.Amount;
  if (total > std::numeric_limits<int32_t>::max()) {
    return {EErrorCodes::INVALID_REWARD_DROP,
            "The grant would take " + grant.Id + " past its largest balance"};
  }
  // The row is added only once the grant is accepted. Its address is taken after push_back, which
  // may move the rows.
  if (!balance) {
    state.currencies.push_back(Server::PlayerDataCurrency{grant.Id, 0, 0, 0});
    balance = &state.currencies.back();
  }
  balance->Value = static_cast<int32_t>(total);
  balance->LastChangeTime = nowMillis;
  return {};
}

Server::Unit GachaLedger::GrantUnit(Server::GetInitialDataResponse& state, Server::Unit unit,
                                    GachaRandom& random) {
  auto owned = [&](const std::string& id) {
    for (const Server::InventoryUnit& u : state.inventory.units) {
      if (u.itemInstanceId == id) return true;
    }
    return false;
  };
  // Drawn again until no inventory unit holds the id, as a restarted counter could repeat one.
  std::string id = random.NewInstanceId();
  while (owned(id)) id = random.NewInstanceId();
  unit.instanceId = id;
  Server::InventoryUnit item;
  item.itemInstanceId = id;
  item.itemType = "Unit";
  item.itemId = unit.unitId;
  item.customData.level = unit.level;
  item.customData.xp = unit.xp;
  item.customData.metal = unit.metal;
  item.customData.frame = unit.frame;
  item.customData.star = unit.star;
  state.inventory.units.push_back(item);
  return unit;
}

}  // namespace zq
