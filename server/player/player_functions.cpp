/*
 * Each call loads the player's state into a local record, changes that copy and saves it before
 * answering, so a refusal on the way simply drops the copy. Energy is brought up to date before
 * balances are reported by the two functions that read them. Opening drop tables splits what they
 * give in two: ordinary tables pay into the balances, while tables marked as belonging to a store
 * pack add to a held list kept in the server's own sections. GetInitialData later points the
 * client at that list.
 */
#include "server/player/player_functions.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "server/common/server_function.h"
#include "server/player/drop_tables.h"
#include "server/player/energy_recharge.h"
#include "server/player/player_state.h"
#include "server/player/promotion_redeems.h"
#include "server/player/store_pack_holdings.h"

namespace zq {

namespace {

using Server::EErrorCodes;

}  // namespace

// The names are what the backend's callers ask for, so they have to stay in step with the client.
void PlayerFunctions::Register(sdk::backend::LocalBackend& backend) {
  ServerFunction::Register<Server::ServerRequest, Server::GetInitialDataResponse>(
      backend, "GetInitialData", &PlayerFunctions::GetInitialData);
  ServerFunction::Register<Server::ServerRequest, Server::SyncCurrencyResponse>(
      backend, "SyncCurrencies", &PlayerFunctions::SyncCurrencies);
  ServerFunction::Register<Server::ServerRequest, Server::ServerResponse>(
      backend, "InitializePlayer", &PlayerFunctions::InitializePlayer);
  ServerFunction::Register<Server::ServerRequest, Server::ConsumeDropTablesResponse>(
      backend, "ConsumeRewardsOnInventory", &PlayerFunctions::ConsumeRewardsOnInventory);
}

ServerReply<Server::GetInitialDataResponse> PlayerFunctions::GetInitialData(
    const sdk::backend::CloudScriptContext& call, const Server::ServerRequest&) {
  Server::GetInitialDataResponse reply;
  if (PlayerState::Outcome loaded = PlayerState::Load(call.backend, call.playFabId, reply);
      !loaded.Ok()) {
    return ServerReply<Server::GetInitialDataResponse>::RefuseWith(loaded);
  }
  // Saved before the reply is built further, so the client is not shown recharged energy that
  // failed to be stored. When no step was due, nothing is written here.
  if (EnergyRecharge::Apply(reply, call.nowMillis)) {
    if (PlayerState::Outcome saved = PlayerState::Save(call.backend, call.playFabId, reply);
        !saved.Ok()) {
      return ServerReply<Server::GetInitialDataResponse>::RefuseWith(saved);
    }
  }
  // The player's own next redeem time of each promotion.
  nlohmann::json redeems;
  // A failed read does not refuse the call; the promotions then go out as they were loaded.
  if (PlayerState::Outcome read = PlayerState::LoadServerSection(
          call.backend, call.playFabId, PromotionRedeems::kSection, redeems);
      read.Ok()) {
    PromotionRedeems::Apply(redeems, reply.promotions, call.nowMillis);
  }
  // From the save onwards, changes go into the reply only. That is why the receipts can be cleared
  // below without losing the stored ones.
  reply.serverTime = call.nowMillis;
  reply.usedReceipts.clear();  // the server's own record
  // Rewards of a store pack that were never collected: the client collects them at start.
  if (reply.resumeRewardInfo.type == Server::ERewardType::NONE) {
    // Looked up only when no other resume reward is open, so that one is not overwritten. The
    // marker is not stored; it is worked out again on each call from the held rewards.
    nlohmann::json sections;
    if (PlayerState::Outcome read = StorePackHoldings::Read(call.backend, call.playFabId, sections);
        !read.Ok()) {
      return ServerReply<Server::GetInitialDataResponse>::RefuseWith(read);
    }
    if (!StorePackHoldings::HeldRewards(sections).empty()) {
      reply.resumeRewardInfo = StorePackHoldings::HeldMarker();
    }
  }
  return reply;
}

// A balance is answered only after any recharge has been stored, so the next call continues from
// the same stamp.
ServerReply<Server::SyncCurrencyResponse> PlayerFunctions::SyncCurrencies(
    const sdk::backend::CloudScriptContext& call, const Server::ServerRequest&) {
  Server::GetInitialDataResponse state;
  if (PlayerState::Outcome loaded = PlayerState::Load(call.backend, call.playFabId, state);
      !loaded.Ok()) {
    return ServerReply<Server::SyncCurrencyResponse>::RefuseWith(loaded);
  }
  if (EnergyRecharge::Apply(state, call.nowMillis)) {
    if (PlayerState::Outcome saved = PlayerState::Save(call.backend, call.playFabId, state);
        !saved.Ok()) {
      return ServerReply<Server::SyncCurrencyResponse>::RefuseWith(saved);
    }
  }
  Server::SyncCurrencyResponse reply;
  reply.Currencies = state.currencies;
  return reply;
}

// Calling it again is harmless: once the flag is set, nothing more is written. One outcome carries
// a failure of either the load or the save.
ServerReply<Server::ServerResponse> PlayerFunctions::InitializePlayer(
    const sdk::backend::CloudScriptContext& call, const Server::ServerRequest&) {
  Server::GetInitialDataResponse state;
  PlayerState::Outcome outcome = PlayerState::Load(call.backend, call.playFabId, state);
  if (outcome.Ok() && !state.playerInitialized.isInitialized) {
    state.playerInitialized.isInitialized = true;
    outcome = PlayerState::Save(call.backend, call.playFabId, state);
  }
  if (!outcome.Ok()) return ServerReply<Server::ServerResponse>::RefuseWith(outcome);
  return Server::ServerResponse();
}

ServerReply<Server::ConsumeDropTablesResponse> PlayerFunctions::ConsumeRewardsOnInventory(
    const sdk::backend::CloudScriptContext& call, const Server::ServerRequest&) {
  using Reply = Server::ConsumeDropTablesResponse;
  Server::GetInitialDataResponse state;
  if (PlayerState::Outcome loaded = PlayerState::Load(call.backend, call.playFabId, state);
      !loaded.Ok()) {
    return ServerReply<Reply>::RefuseWith(loaded);
  }
  Reply reply;
  // Returns before the pack sections are read, so an empty inventory costs no second read and no
  // write.
  if (state.inventory.dropTables.empty()) return reply;  // nothing to open: Reward NONE
  nlohmann::json sections;
  if (PlayerState::Outcome read = StorePackHoldings::Read(call.backend, call.playFabId, sections);
      !read.Ok()) {
    return ServerReply<Reply>::RefuseWith(read);
  }
  // The tables of a store pack give into the pack's held rewards, collected later; the others
  // give into the balances now.
  nlohmann::json& packTables = sections[StorePackHoldings::kTablesSection];
  // This access may insert a key, yet `packTables` stays valid because nlohmann::json keeps object
  // members in a std::map.
  nlohmann::json& held = sections[StorePackHoldings::kHeldSection];

  // Every table is checked before anything changes, so a refusal leaves the state whole.
  std::map<std::string, int64_t> given;
  // The maps add up amounts by currency but sort their keys, so these lists keep the order in
  // which currencies first appeared. Tables giving CR 500, HC 25 and CR 200 end as CR 700, then HC
  // 25.
  std::vector<std::string> order;
  std::map<std::string, int64_t> heldGiven;
  std::vector<std::string> heldOrder;
  for (const Server::DropTableSmallInventoryItem& table : state.inventory.dropTables) {
    std::vector<Server::Currency> grants;
    if (PlayerState::Outcome read = DropTables::Grants(call.backend, table.itemId, grants);
        !read.Ok()) {
      return ServerReply<Reply>::RefuseWith(read);
    }
    auto mark =
        std::find(packTables.begin(), packTables.end(), nlohmann::json(table.itemInstanceId));
    const bool ofPack = mark != packTables.end();
    // The mark is used up with its table; the shortened list is stored by the save below together
    // with the emptied inventory.
    if (ofPack) packTables.erase(mark);
    for (const Server::Currency& grant : grants) {
      auto& into = ofPack ? heldGiven : given;
      auto& intoOrder = ofPack ? heldOrder : order;
      if (!into.contains(grant.Id)) intoOrder.push_back(grant.Id);
      // Summed in 64 bits across all tables; the limit of a balance is checked later, on the
      // totals.
      into[grant.Id] += grant.Amount;
    }
  }
  for (const std::string& id : heldOrder) {
    // A held reward stores its amount as int32, so a larger sum is refused rather than cut off by
    // the cast.
    if (heldGiven[id] > std::numeric_limits<int32_t>::max()) {
      return ServerReply<Reply>::Refuse(
          EErrorCodes::INVALID_REWARD_DROP,
          "The drop tables would give more " + id + " than a balance holds");
    }
    Server::RewardInfo reward;
    reward.type = Server::ERewardType::CURRENCY;
    reward.data = Server::ToJsonText(Server::Currency{id, static_cast<int32_t>(heldGiven[id])});
    // Appended to whatever is already held, so rewards from an earlier pack that are still
    // uncollected stay in the list.
    held.push_back(Server::ToJson(reward));
  }
  for (const std::string& id : order) {
    Server::PlayerDataCurrency* balance = nullptr;
    for (Server::PlayerDataCurrency& c : state.currencies) {
      if (c.Id == id) balance = &c;
    }
    if (!balance) {
      // A currency the player has never had starts at 0. The pointer is taken after the push,
      // because growing the vector may move its elements.
      state.currencies.push_back(Server::PlayerDataCurrency{id, 0, 0, 0});
      balance = &state.currencies.back();
    }
    const int64_t total = int64_t{balance->Value} + given[id];
    // Both checks are needed: with a negative balance the total could fit while the amount given
    // does not, and that amount is cast to int32 for the reply. A refusal here may come after
    // other balances were raised, but only in the local copy.
    if (given[id] > std::numeric_limits<int32_t>::max() ||
        total > std::numeric_limits<int32_t>::max()) {
      return ServerReply<Reply>::Refuse(
          EErrorCodes::INVALID_REWARD_DROP,
          "The drop tables would take " + id + " past its largest balance");
    }
    balance->Value = static_cast<int32_t>(total);
    balance->LastChangeTime = call.nowMillis;
  }
  state.inventory.dropTables.clear();
  // Balances, emptied inventory, remaining pack marks and held rewards go out in one save, so a
  // table cannot be stored as opened without what it gave.
  if (PlayerState::Outcome saved = PlayerState::Save(call.backend, call.playFabId, state, sections);
      !saved.Ok()) {
    return ServerReply<Reply>::RefuseWith(saved);
  }
  // Only held rewards: the client collects them as a pending set.
  if (order.empty() && !heldOrder.empty()) {
    // The held rewards are not listed here; the marker tells the client that there is a set to
    // collect.
    reply.Reward = StorePackHoldings::HeldMarker();
    return reply;
  }

  // Lists only what went into the balances. When pack tables were opened in the same call, their
  // rewards stay held and are not mentioned. If every table was empty, the reply is
  // MULTIPLE_REWARDS with an empty list.
  nlohmann::json rewards = nlohmann::json::array();
  for (const std::string& id : order) {
    Server::RewardInfo reward;
    reward.type = Server::ERewardType::CURRENCY;
    reward.data = Server::ToJsonText(Server::Currency{id, static_cast<int32_t>(given[id])});
    rewards.push_back(Server::ToJson(reward));
  }
  reply.Reward.type = Server::ERewardType::MULTIPLE_REWARDS;
  reply.Reward.data = nlohmann::json{{"rewards", rewards}}.dump();
  return reply;
}

}  // namespace zq
