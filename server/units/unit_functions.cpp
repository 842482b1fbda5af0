/*
 * Handles the four calls that improve, promote, rank up and sell a player's units. The three
 * upgrades share one path: fetch the player's state from the store, make a model of the stored
 * unit, run the checks, change the model, copy it back into its record, take the price and save.
 * SellUnit reuses the reading of the unit list but adds credits and changes no model. In each
 * method the checks come before the first change, because the state is edited in place and a later
 * refusal would leave it half changed.
 */
#include "server/units/unit_functions.h"

#include <set>
#include <string>
#include <vector>

#include "match/engine/balancing/formulas_manager.h"
#include "server/common/server_function.h"

namespace zq {

namespace {

using Server::EErrorCodes;

// The most units one improve may sacrifice, and one sale may sell.
constexpr size_t kMaxImproveSacrifices = 5;
constexpr size_t kMaxUnitsPerSale = 10;
// A sacrifice must leave the squad with more units than this.
constexpr size_t kMinSquadAfterSacrifice = 10;

// Whether the balances cover every cost; `why` names the first that is not covered.
bool Covers(PlayerGameState& state, const std::vector<Server::Currency>& costs, std::string& why) {
  // Costs of zero or less are skipped, and a currency the player has no record of counts as 0.
  // With 300 CR held and a cost of 500 CR, `why` becomes "CR 300 < 500".
  for (const Server::Currency& cost : costs) {
    if (cost.Amount <= 0) continue;
    const Server::PlayerDataCurrency* balance = state.FindCurrency(cost.Id);
    const int32_t held = balance ? balance->Value : 0;
    if (held < cost.Amount) {
      why = cost.Id + " " + std::to_string(held) + " < " + std::to_string(cost.Amount);
      return false;
    }
  }
  return true;
}

// Relies on Covers having passed for the same costs: it does not check the balance again, and a
// currency without a record is silently skipped. Covers has already refused a positive cost in
// such a currency.
void Debit(PlayerGameState& state, const std::vector<Server::Currency>& costs, int64_t now) {
  for (const Server::Currency& cost : costs) {
    if (cost.Amount <= 0) continue;
    if (Server::PlayerDataCurrency* balance = state.FindCurrency(cost.Id)) {
      balance->Value -= cost.Amount;
      balance->LastChangeTime = now;
    }
  }
}

// Looks through the ordinary line-ups first and then the league ones, which keep their units one
// level deeper.
bool InAnyLineUp(const PlayerGameState& state, const std::string& id) {
  for (const Server::LineUp& lineUp : state.lineUps.LineUps) {
    for (const std::string& held : lineUp.Units) {
      if (held == id) return true;
    }
  }
  for (const Server::LeagueLineUp& league : state.lineUps.LeagueLineUps) {
    for (const std::string& held : league.lineUp.Units) {
      if (held == id) return true;
    }
  }
  return false;
}

// NOT_ENOUGH_UNITS when the sacrifices would leave ten units or fewer; else SUCCESS. (A
// sacrifice may stand in a line-up: it leaves the line-up with the squad.)
EErrorCodes CheckSacrificesKeepSquad(const PlayerGameState& state,
                                     const std::vector<std::string>& ids, std::string& why) {
  // Sizes are unsigned, so the first test must come before the subtraction, which would otherwise
  // wrap to a huge number. With 13 units, two sacrifices leave 11 and pass, while three leave 10
  // and are refused.
  const size_t squad = state.inventory.units.size();
  if (squad < ids.size() || squad - ids.size() <= kMinSquadAfterSacrifice) {
    why = "the squad of " + std::to_string(squad) + " would keep " +
          std::to_string(squad < ids.size() ? 0 : squad - ids.size()) + " units";
    return EErrorCodes::NOT_ENOUGH_UNITS;
  }
  return EErrorCodes::SUCCESS;
}

// The model units of `ids`, each owned and named once and none of them `mainId`; else the
// refusal code and reason.
struct Sacrifices {
  // In the order of the ids. When `code` is not SUCCESS the list may hold only the units read
  // before the refusal, so callers look at `code` first.
  std::vector<std::shared_ptr<Unit>> units;
  EErrorCodes code = EErrorCodes::SUCCESS;
  std::string why;
};

// Reads the ids in order and stops at the first bad one, so the reason names that unit alone.
// `mainInListCode` lets each caller give its own code for a main unit found among its sacrifices.
// Nothing in the state is changed here.
Sacrifices ReadSacrifices(PlayerGameState& state, const GameStateStore& store,
                          const std::vector<std::string>& ids, const std::string& mainId,
                          EErrorCodes mainInListCode) {
  Sacrifices out;
  std::set<std::string> seen;
  for (const std::string& id : ids) {
    if (id == mainId) {
      out.code = mainInListCode;
      out.why = "unit " + id + " is its own sacrifice";
      return out;
    }
    // insert reports false for an id already in the set. Without this test one owned unit could be
    // counted several times, as experience in an improve or as credits in a sale.
    if (!seen.insert(id).second) {
      out.code = EErrorCodes::INVALID_INPUT;
      out.why = "unit " + id + " is named twice";
      return out;
    }
    const Server::InventoryUnit* owned = state.FindUnit(id);
    // A unit that is missing from the inventory and one the store makes no model of end in the
    // same refusal.
    std::shared_ptr<Unit> model = owned ? store.ToModel(*owned) : nullptr;
    if (!model) {
      out.code = EErrorCodes::UNIT_NOT_FOUND_IN_PLAYER_INVENTORY;
      out.why = "unit " + id + " is not owned";
      return out;
    }
    out.units.push_back(std::move(model));
  }
  return out;
}

}  // namespace

// Each handler captures its own copy of the shared pointer, so the store lives for as long as a
// registered handler may use it.
void UnitFunctions::Register(sdk::backend::LocalBackend& backend,
                             std::shared_ptr<GameStateStore> store) {
  ServerFunction::Register<Server::ImproveUnitRequest, Server::ImproveUnitResponse>(
      backend, "ImproveUnit",
      [store](const sdk::backend::CloudScriptContext& call,
              const Server::ImproveUnitRequest& request) {
        return ImproveUnit(*store, call, request);
      });
  ServerFunction::Register<Server::PromoteUnitRequest, Server::ServerResponse>(
      backend, "PromoteUnit",
      [store](const sdk::backend::CloudScriptContext& call,
              const Server::PromoteUnitRequest& request) {
        return PromoteUnit(*store, call, request);
      });
  ServerFunction::Register<Server::RankUpUnitRequest, Server::ServerResponse>(
      backend, "RankUpUnit",
      [store](const sdk::backend::CloudScriptContext& call,
              const Server::RankUpUnitRequest& request) {
        return RankUpUnit(*store, call, request);
      });
  ServerFunction::Register<Server::SellUnitRequest, Server::ServerResponse>(
      backend, "SellUnit",
      [store](const sdk::backend::CloudScriptContext& call,
              const Server::SellUnitRequest& request) { return SellUnit(*store, call, request); });
}

ServerReply<Server::ImproveUnitResponse> UnitFunctions::ImproveUnit(
    GameStateStore& store, const sdk::backend::CloudScriptContext& call,
    const Server::ImproveUnitRequest& request) {
  using Reply = ServerReply<Server::ImproveUnitResponse>;
  PlayerState::Outcome refused;
  // A null state means the store could not provide one, and `refused` then holds the code and
  // reason. The same variable takes the result of Save at the end.
  PlayerGameState* state = store.For(call, refused);
  if (state == nullptr) return Reply::Refuse(refused.code, refused.reason);
  // Points at the stored record itself, while `model` is a separate object. Changes to the model
  // reach the state only through FromModel.
  Server::InventoryUnit* main = state->FindUnit(request.unitInstanceID);
  std::shared_ptr<Unit> model = main ? store.ToModel(*main) : nullptr;
  if (!model) {
    return Reply::Refuse(EErrorCodes::INVALID_UNIT_TO_IMPROVE,
                         "unit " + request.unitInstanceID + " is not owned");
  }
  if (request.unitsToFuse.empty()) {
    return Reply::Refuse(EErrorCodes::UNITS_TO_SACRIFICE_IS_0, "nothing to sacrifice");
  }
  if (request.unitsToFuse.size() > kMaxImproveSacrifices) {
    return Reply::Refuse(EErrorCodes::INVALID_INPUT,
                         std::to_string(request.unitsToFuse.size()) + " sacrifices, at most 5");
  }
  // Runs before the squad check, which counts ids: only when they are distinct and owned is the
  // squad size minus their number the size that remains.
  Sacrifices sacrifices = ReadSacrifices(*state, store, request.unitsToFuse, request.unitInstanceID,
                                         EErrorCodes::UNIT_TO_IMPROVE_IS_IN_SACRIFICE_LIST);
  if (sacrifices.code != EErrorCodes::SUCCESS)
    return Reply::Refuse(sacrifices.code, sacrifices.why);
  std::string keptWhy;
  if (const EErrorCodes kept = CheckSacrificesKeepSquad(*state, request.unitsToFuse, keptWhy);
      kept != EErrorCodes::SUCCESS) {
    return Reply::Refuse(kept, keptWhy);
  }
  if (!model->CanImprove()) {
    return Reply::Refuse(EErrorCodes::UNIT_IS_MAX_LEVEL,
                         "unit " + request.unitInstanceID + " is at its highest level");
  }
  // The price depends on shouldLevelUpFirstUnit, so it is worked out while the flag still has its
  // old value. The flag is cleared further down, once the improve goes through.
  const int32_t credits = FormulasManager::CalculateTotalImproveCost(
      sacrifices.units, state->playerInitialized.shouldLevelUpFirstUnit);
  const std::vector<Server::Currency> costs = {{"CR", credits}};
  if (std::string why; !Covers(*state, costs, why)) {
    return Reply::Refuse(EErrorCodes::NOT_ENOUGH_CURRENCY, why);
  }
  // The experience is computed from the model as it stands before the improve, since the argument
  // is evaluated before the call.
  model->Improve(FormulasManager::CalculateTotalUnitsToXp(*model, sacrifices.units));
  // Must come before RemoveUnits: `main` points to a record of the inventory, and taking other
  // units out may move the records.
  GameStateStore::FromModel(*model, *main);
  Debit(*state, costs, call.nowMillis);
  state->RemoveUnits(request.unitsToFuse);
  // Cleared before Save, so the stored state and the reply carry the same value.
  state->playerInitialized.shouldLevelUpFirstUnit = false;
  if (refused = store.Save(call, *state); !refused.Ok()) {
    return Reply::Refuse(refused.code, refused.reason);
  }
  Server::ImproveUnitResponse reply;
  reply.playerInitialized = state->playerInitialized;
  return reply;
}

ServerReply<Server::ServerResponse> UnitFunctions::PromoteUnit(
    GameStateStore& store, const sdk::backend::CloudScriptContext& call,
    const Server::PromoteUnitRequest& request) {
  using Reply = ServerReply<Server::ServerResponse>;
  PlayerState::Outcome refused;
  PlayerGameState* state = store.For(call, refused);
  if (state == nullptr) return Reply::Refuse(refused.code, refused.reason);
  Server::InventoryUnit* main = state->FindUnit(request.unitInstanceID);
  std::shared_ptr<Unit> model = main ? store.ToModel(*main) : nullptr;
  if (!model) {
    return Reply::Refuse(EErrorCodes::INVALID_UNIT_TO_PROMOTE,
                         "unit " + request.unitInstanceID + " is not owned");
  }
  // Also guarantees that front() below has a unit to return.
  if (request.unitsToFuse.size() != 1) {
    return Reply::Refuse(EErrorCodes::INVALID_INPUT, "a promotion sacrifices exactly one unit");
  }
  // Refuses the main unit as its own partner before the metals are compared, a test it would pass
  // trivially.
  Sacrifices sacrifices = ReadSacrifices(*state, store, request.unitsToFuse, request.unitInstanceID,
                                         EErrorCodes::UNIT_TO_PROMOTE_IS_IN_SACRIFICE_LIST);
  if (sacrifices.code != EErrorCodes::SUCCESS)
    return Reply::Refuse(sacrifices.code, sacrifices.why);
  if (!model->CanPromote()) {
    return Reply::Refuse(EErrorCodes::INVALID_UNIT_TO_PROMOTE,
                         "unit " + request.unitInstanceID + " cannot be promoted");
  }
  // The partner is a unit of the same metal that is itself ready for its promotion.
  const std::shared_ptr<Unit>& partner = sacrifices.units.front();
  // The main unit has already passed CanPromote, so here both units are held to the same
  // condition.
  if (partner->metal != model->metal || !partner->CanPromote()) {
    return Reply::Refuse(EErrorCodes::INVALID_UNIT_TO_PROMOTE,
                         "unit " + request.unitsToFuse.front() + " is no candidate of its metal");
  }
  std::string keptWhy;
  if (const EErrorCodes kept = CheckSacrificesKeepSquad(*state, request.unitsToFuse, keptWhy);
      kept != EErrorCodes::SUCCESS) {
    return Reply::Refuse(kept, keptWhy);
  }
  // Priced before Promote, because the formula reads the model and the promotion changes it.
  const std::vector<Server::Currency> costs = {
      {"CR", FormulasManager::CalculateTotalPromoteCost(*model)}};
  if (std::string why; !Covers(*state, costs, why)) {
    return Reply::Refuse(EErrorCodes::NOT_ENOUGH_CURRENCY, why);
  }
  model->Promote();
  // Written back while `main` is still a valid pointer, ahead of the removal of the partner.
  GameStateStore::FromModel(*model, *main);
  Debit(*state, costs, call.nowMillis);
  state->RemoveUnits(request.unitsToFuse);
  if (refused = store.Save(call, *state); !refused.Ok()) {
    return Reply::Refuse(refused.code, refused.reason);
  }
  return Server::ServerResponse();
}

// Follows the path of the other upgrades without sacrifices: no units are read or removed, so
// there is no squad check, and the whole price is in currencies.
ServerReply<Server::ServerResponse> UnitFunctions::RankUpUnit(
    GameStateStore& store, const sdk::backend::CloudScriptContext& call,
    const Server::RankUpUnitRequest& request) {
  using Reply = ServerReply<Server::ServerResponse>;
  PlayerState::Outcome refused;
  PlayerGameState* state = store.For(call, refused);
  if (state == nullptr) return Reply::Refuse(refused.code, refused.reason);
  Server::InventoryUnit* main = state->FindUnit(request.unitInstanceID);
  std::shared_ptr<Unit> model = main ? store.ToModel(*main) : nullptr;
  if (!model) {
    return Reply::Refuse(EErrorCodes::INVALID_UNIT_TO_RANKUP,
                         "unit " + request.unitInstanceID + " is not owned");
  }
  if (!model->CanRankUp()) {
    return Reply::Refuse(EErrorCodes::UNIT_IS_NOT_MAX_LEVEL,
                         "unit " + request.unitInstanceID + " cannot rank up");
  }
  // Credits and merits go into one list, so that Covers checks the whole price before Debit takes
  // the first part of it. A player with enough credits but too few merits loses neither. Both
  // parts are computed from the model before RankUp changes it.
  std::vector<Server::Currency> costs = {{"CR", FormulasManager::CalculateRankUpCost(*model)}};
  for (const Server::Currency& merit : FormulasManager::CalculateRankUpMerits(*model)) {
    costs.push_back(merit);
  }
  if (std::string why; !Covers(*state, costs, why)) {
    return Reply::Refuse(EErrorCodes::NOT_ENOUGH_CURRENCY, why);
  }
  model->RankUp();
  GameStateStore::FromModel(*model, *main);
  Debit(*state, costs, call.nowMillis);
  if (refused = store.Save(call, *state); !refused.Ok()) {
    return Reply::Refuse(refused.code, refused.reason);
  }
  return Server::ServerResponse();
}

// Sells all the named units or none: one unit that is repeated, not owned or in a line-up refuses
// the whole request. The units are read as models because the price formula works on those.
ServerReply<Server::ServerResponse> UnitFunctions::SellUnit(
    GameStateStore& store, const sdk::backend::CloudScriptContext& call,
    const Server::SellUnitRequest& request) {
  using Reply = ServerReply<Server::ServerResponse>;
  PlayerState::Outcome refused;
  PlayerGameState* state = store.For(call, refused);
  if (state == nullptr) return Reply::Refuse(refused.code, refused.reason);
  if (request.instanceIds.empty() || request.instanceIds.size() > kMaxUnitsPerSale) {
    return Reply::Refuse(EErrorCodes::INVALID_INPUT,
                         std::to_string(request.instanceIds.size()) + " units, 1 to 10 a sale");
  }
  Sacrifices sold =
      ReadSacrifices(*state, store, request.instanceIds, "", EErrorCodes::INVALID_INPUT);
  if (sold.code != EErrorCodes::SUCCESS) return Reply::Refuse(sold.code, sold.why);
  // Sacrifices may come out of a line-up, but a sale may not, so this check is made here and not
  // in ReadSacrifices.
  for (const std::string& id : request.instanceIds) {
    if (InAnyLineUp(*state, id)) {
      return Reply::Refuse(EErrorCodes::INVALID_PLAYER_LINEUPS,
                           "unit " + id + " stands in a line-up");
    }
  }
  // Summed in 64 bits, so that the total and the comparison below cannot wrap before the limit is
  // tested.
  int64_t earned = 0;
  for (const auto& unit : sold.units) earned += FormulasManager::CalculateUnitSellPrice(*unit);
  Server::PlayerDataCurrency* credits = state->FindCurrency("CR");
  if (credits == nullptr) return Reply::Refuse(EErrorCodes::INVALID_PLAYER_CURRENCIES, "no CR");
  // A balance of 2147483000 plus 600 gives 2147483600, which fits. Plus 700 it gives 2147483700,
  // above the 32-bit limit of 2147483647, and the sale is refused with the units kept.
  if (credits->Value + earned > INT32_MAX) {
    return Reply::Refuse(EErrorCodes::INVALID_INPUT, "the credits would overflow");
  }
  // The cast loses nothing, because the test above has shown that the new balance fits in 32 bits.
  credits->Value += static_cast<int32_t>(earned);
  credits->LastChangeTime = call.nowMillis;
  state->RemoveUnits(request.instanceIds);
  if (refused = store.Save(call, *state); !refused.Ok()) {
    return Reply::Refuse(refused.code, refused.reason);
  }
  return Server::ServerResponse();
}

}  // namespace zq
