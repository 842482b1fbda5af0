/*
 * A real-money pack passes through this code twice: CheckStockForPurchase decides whether a
 * purchase may be granted, and UpdateStorePack later turns the credit left by that grant into a
 * counted use. Both read the pack's stock through ListedStock; the first takes waiting credits off
 * the stock, the second demands one credit for each use. ConsumeMultipleResumeRewards pays held
 * currency rewards into the balances through Credit. The two handlers load into local copies,
 * change those and finish with one PlayerState::Save, so a refusal on the way stores nothing.
 */
#include "server/store/store_pack_functions.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>

#include "server/common/server_function.h"
#include "server/player/store_pack_holdings.h"

namespace zq {

namespace {

using Server::EErrorCodes;
using Json = nlohmann::json;

// The stock of a pack as the title's real-money store lists it; false when it is not listed.
struct Stock {
  bool isUnlimited = false;
  int64_t count = 0;
  // The sale window: a schedule (both bounds on sale) and a countdown from the account's
  // creation, in milliseconds since 1970.
  bool hasSchedule = false;
  int64_t start = 0;
  int64_t end = 0;
  bool hasCountdown = false;
  int64_t countdown = 0;
};

// Reads an optional {flag, a, b} block of the item's custom data; false when it is there but
// not of that form.
bool ReadWindow(const Json& custom, const char* name, const char* flag, const char* first,
                const char* second, bool& on, int64_t& a, int64_t* b) {
  // A missing or null block is no error: `on` keeps its false and the pack has no such window.
  // Fields missing inside a block count as false or 0, but a field of another type, such as a
  // start of 1.5, fails the whole read. The outputs are written only after the fields have passed.
  auto block = custom.find(name);
  if (block == custom.end() || block->is_null()) return true;
  if (!block->is_object()) return false;
  const Json has = block->value(flag, Json(false));
  const Json x = block->value(first, Json(0));
  // The countdown holds a single number, so its caller passes a null `b` and the name in `second`
  // is not looked up.
  const Json y = b ? block->value(second, Json(0)) : Json(0);
  if (!has.is_boolean() || !x.is_number_integer() || !y.is_number_integer()) return false;
  on = has.get<bool>();
  a = x.get<int64_t>();
  if (b) *b = y.get<int64_t>();
  return true;
}

// "" while the pack is on sale at `now` for an account created at `created`; else why not.
std::string OutsideWindow(const Stock& stock, const std::string& id, int64_t now, int64_t created) {
  if (stock.hasSchedule && (now < stock.start || now > stock.end)) {
    return "pack " + id + " is not on sale now (its schedule)";
  }
  // A schedule takes precedence: when a pack has both windows, the countdown is not looked at.
  if (!stock.hasSchedule && stock.hasCountdown) {
    // Whole seconds of the creation time, as the client counts them.
    const int64_t end = std::max<int64_t>(0, stock.countdown + (created / 1000) * 1000);
    // For an account created at 1700000000999 and a countdown of 86400000, the creation time is
    // cut to 1700000000000 and the sale ends at 1700086400000, that millisecond still included.
    if (now > end) return "pack " + id + "'s sale after the first login has ended";
  }
  return "";
}

// Follows "stores", the real-money store's id and "Store" down to the item list, and lets the
// first item with this ItemId decide. False covers an absent pack as well as malformed data;
// `stock` may be partly filled then and must not be used.
bool ListedStock(const sdk::backend::LocalBackend& backend,
                 const Server::GetInitialDataResponse& state, const std::string& id, Stock& stock) {
  const Json& title = backend.Title();
  const std::string& storeId = state.products.store.realMoneyStoreId;
  auto stores = title.find("stores");
  if (stores == title.end() || !stores->is_object()) return false;
  auto store = stores->find(storeId);
  if (store == stores->end() || !store->is_object()) return false;
  auto items = store->find("Store");
  if (items == store->end() || !items->is_array()) return false;
  for (const Json& item : *items) {
    if (!item.is_object() || item.value("ItemId", Json()) != Json(id)) continue;
    // An absent CustomData reads as an empty object, which lists the pack as limited with a count
    // of 0, so a purchase finds it out of stock. A CustomData or Stock that is present but not an
    // object, null included, makes the pack count as not listed.
    const Json custom = item.value("CustomData", Json::object());
    const Json entry = custom.is_object() ? custom.value("Stock", Json::object()) : Json();
    if (!entry.is_object()) return false;
    const Json unlimited = entry.value("IsUnlimited", Json(false));
    const Json count = entry.value("StockCount", Json(0));
    if (!unlimited.is_boolean() || !count.is_number_integer()) return false;
    stock.isUnlimited = unlimited.get<bool>();
    stock.count = count.get<int64_t>();
    return ReadWindow(custom, "Schedule", "HasSchedule", "Start", "End", stock.hasSchedule,
                      stock.start, &stock.end) &&
           ReadWindow(custom, "CountdownFromFirstLogin", "HasCountdown", "Time", "",
                      stock.hasCountdown, stock.countdown, nullptr);
  }
  return false;
}

// Being in the catalog is not enough, the bundle must also carry the store pack flag.
// UpdateStorePack asks this in addition to ListedStock, which knows only the title's store.
bool IsStorePack(const Server::GetInitialDataResponse& state, const std::string& id) {
  return std::any_of(
      state.catalog.storeBundles.begin(), state.catalog.storeBundles.end(),
      [&](const Server::CatalogBundle& b) { return b.itemId == id && b.isStorePack; });
}

// The result refers into `sections`, so changes made through it land there. A missing section, or
// one of another type, becomes an empty array, which to UpdateStorePack means that no credit is
// left.
Json& ArraySection(Json& sections, const char* name) {
  Json& section = sections[name];
  if (!section.is_array()) section = Json::array();
  return section;
}

// Adds a held reward to its balance; refused past the largest balance.
PlayerState::Outcome Credit(Server::GetInitialDataResponse& state, const Server::Currency& grant,
                            int64_t nowMillis) {
  if (grant.Id.empty() || grant.Amount < 0) {
    return {EErrorCodes::INVALID_PLAYER_DATA,
            "A held reward of " + std::to_string(grant.Amount) + " '" + grant.Id + "'"};
  }
  Server::PlayerDataCurrency* balance = nullptr;
  for (Server::PlayerDataCurrency& c : state.currencies) {
    if (c.Id == grant.Id) balance = &c;
  }
  // The sum is made in 64 bits so that it can pass the 32-bit limit without wrapping: 2147483000
  // plus 1000 gives 2147484000, above 2147483647, and is refused. A currency without a balance
  // starts from 0.
  const int64_t total = int64_t{balance ? balance->Value : 0} + grant.Amount;
  if (total > std::numeric_limits<int32_t>::max()) {
    return {EErrorCodes::INVALID_REWARD_DROP,
            "The held rewards would take " + grant.Id + " past its largest balance"};
  }
  // The entry is added only once the total has passed, so a refusal leaves no new balance behind.
  // Its address is taken after push_back, which may move the elements.
  if (!balance) {
    state.currencies.push_back(Server::PlayerDataCurrency{grant.Id, 0, 0, 0});
    balance = &state.currencies.back();
  }
  balance->Value = static_cast<int32_t>(total);
  balance->LastChangeTime = nowMillis;
  return {};
}

}  // namespace

// With the 0 of an unknown account, a countdown of 86400000 ends at 86400000, far behind a
// present-day clock, so OutsideWindow refuses such a pack unless it has a schedule.
int64_t StorePackFunctions::CreatedMillis(sdk::backend::LocalBackend& backend,
                                          const std::string& playerId) {
  std::optional<sdk::backend::LocalPlayer> player = backend.Store().Find(playerId);
  return player ? player->createdMillis : 0;
}

std::string StorePackFunctions::CheckStockForPurchase(const sdk::backend::LocalBackend& backend,
                                                      const Server::GetInitialDataResponse& state,
                                                      const Json& sections, const std::string& id,
                                                      int64_t nowMillis, int64_t createdMillis) {
  Stock stock;
  if (!ListedStock(backend, state, id, stock)) return "the title's store lists no pack " + id;
  if (std::string outside = OutsideWindow(stock, id, nowMillis, createdMillis); !outside.empty()) {
    return outside;
  }
  if (stock.isUnlimited) return "";
  // Purchases granted but not yet counted take stock too, or several of them made before
  // UpdateStorePack runs could exceed the limit. With a StockCount of 3, a UsedCount of 2 and one
  // credit waiting, `used` is 3 and the next purchase is refused as "3 of 3".
  int64_t used = 0;
  for (const Server::StorePackState& pack : state.storePackState.PacksState) {
    if (pack.Id == id) used += pack.UsedCount;
  }
  const auto credits = sections.find(StorePackHoldings::kPurchasesSection);
  if (credits != sections.end() && credits->is_array()) {
    used += std::count(credits->begin(), credits->end(), Json(id));
  }
  if (used >= stock.count) {
    return "pack " + id + " is out of stock (" + std::to_string(used) + " of " +
           std::to_string(stock.count) + ")";
  }
  return "";
}

void StorePackFunctions::Register(sdk::backend::LocalBackend& backend) {
  ServerFunction::Register<Server::UpdateStorePackRequest, Server::ServerResponse>(
      backend, "UpdateStorePack", &StorePackFunctions::UpdateStorePack);
  ServerFunction::Register<Server::ServerRequest, Server::ConsumeMultipleResumeRewardsResponse>(
      backend, "ConsumeMultipleResumeRewards", &StorePackFunctions::ConsumeMultipleResumeRewards);
}

ServerReply<Server::ServerResponse> StorePackFunctions::UpdateStorePack(
    const sdk::backend::CloudScriptContext& call, const Server::UpdateStorePackRequest& request) {
  using Reply = ServerReply<Server::ServerResponse>;
  Server::GetInitialDataResponse state;
  if (PlayerState::Outcome loaded = PlayerState::Load(call.backend, call.playFabId, state);
      !loaded.Ok()) {
    return ServerReply<Server::ServerResponse>::RefuseWith(loaded);
  }
  Json sections;
  if (PlayerState::Outcome read = StorePackHoldings::Read(call.backend, call.playFabId, sections);
      !read.Ok()) {
    return ServerReply<Server::ServerResponse>::RefuseWith(read);
  }
  if (request.Ids.empty()) return Reply::Refuse(EErrorCodes::INVALID_INPUT, "No pack named");

  // Every id is checked against what is left after the ids before it, before anything changes.
  Json& credits = ArraySection(sections, StorePackHoldings::kPurchasesSection);
  // Holds the uses already accepted in this request, so a repeated id is measured against its
  // earlier copies. With a StockCount of 3, a UsedCount of 2 and two credits, the ids A, A pass at
  // 2 and then fail at 2 + 1 = 3, and neither use is stored.
  std::map<std::string, int32_t> uses;
  for (const std::string& id : request.Ids) {
    Stock stock;
    if (!IsStorePack(state, id) || !ListedStock(call.backend, state, id, stock)) {
      return Reply::Refuse(EErrorCodes::INVALID_SHOP_PACKAGE, "The title sells no pack " + id);
    }
    auto credit = std::find(credits.begin(), credits.end(), Json(id));
    if (credit == credits.end()) {
      return Reply::Refuse(EErrorCodes::INVALID_SHOP_PACKAGE,
                           "No granted purchase of pack " + id + " to count");
    }
    // One credit pays for one use, so an id named twice needs two credits. The erase touches only
    // the local sections until the Save below.
    credits.erase(credit);
    int32_t used = 0;
    for (const Server::StorePackState& pack : state.storePackState.PacksState) {
      if (pack.Id == id) used = pack.UsedCount;
    }
    used += uses[id];
    if (!stock.isUnlimited && used >= stock.count) {
      return Reply::Refuse(EErrorCodes::INVALID_SHOP_PACKAGE, "Pack " + id + " is out of stock");
    }
    ++uses[id];
  }
  for (const auto& [id, count] : uses) {
    auto pack =
        std::find_if(state.storePackState.PacksState.begin(), state.storePackState.PacksState.end(),
                     [&](const Server::StorePackState& p) { return p.Id == id; });
    // The first use of a pack finds no entry. push_back may invalidate iterators, so `pack` is
    // taken again from the new end.
    if (pack == state.storePackState.PacksState.end()) {
      state.storePackState.PacksState.push_back({id, 0});
      pack = state.storePackState.PacksState.end() - 1;
    }
    pack->UsedCount += count;
  }
  Json write = Json::object();
  // The remaining credits go into the same Save as the raised counts, because a credit and its use
  // must change together to keep the stock right.
  write[StorePackHoldings::kPurchasesSection] = credits;
  if (PlayerState::Outcome saved = PlayerState::Save(call.backend, call.playFabId, state, write);
      !saved.Ok()) {
    return ServerReply<Server::ServerResponse>::RefuseWith(saved);
  }
  return Server::ServerResponse();
}

ServerReply<Server::ConsumeMultipleResumeRewardsResponse>
StorePackFunctions::ConsumeMultipleResumeRewards(const sdk::backend::CloudScriptContext& call,
                                                 const Server::ServerRequest&) {
  using Response = Server::ConsumeMultipleResumeRewardsResponse;
  Server::GetInitialDataResponse state;
  if (PlayerState::Outcome loaded = PlayerState::Load(call.backend, call.playFabId, state);
      !loaded.Ok()) {
    return ServerReply<Response>::RefuseWith(loaded);
  }
  Json sections;
  if (PlayerState::Outcome read = StorePackHoldings::Read(call.backend, call.playFabId, sections);
      !read.Ok()) {
    return ServerReply<Response>::RefuseWith(read);
  }
  Response reply;
  reply.rewardsInfo = StorePackHoldings::HeldRewards(sections);
  // With nothing held there is nothing to change, so the call answers without a Save.
  if (reply.rewardsInfo.empty()) return reply;
  // Rewards are credited one after another to the local state, so two of the same currency add up
  // and the second is checked against the balance the first left. One reward that cannot be
  // credited refuses the whole call, and none is paid.
  for (const Server::RewardInfo& reward : reply.rewardsInfo) {
    Server::Result<Server::Currency> currency = reward.ReadDataAs<Server::Currency>();
    if (reward.type != Server::ERewardType::CURRENCY || !currency) {
      return ServerReply<Response>::Refuse(EErrorCodes::INVALID_PLAYER_DATA,
                                           "A held reward that is not a currency");
    }
    if (PlayerState::Outcome credited = Credit(state, *currency, call.nowMillis); !credited.Ok()) {
      return ServerReply<Response>::RefuseWith(credited);
    }
  }
  Json write = Json::object();
  // The empty array clears the held rewards in the Save that stores the new balances, which keeps
  // a repeated call from paying them again.
  write[StorePackHoldings::kHeldSection] = Json::array();
  if (PlayerState::Outcome saved = PlayerState::Save(call.backend, call.playFabId, state, write);
      !saved.Ok()) {
    return ServerReply<Response>::RefuseWith(saved);
  }
  return reply;
}

}  // namespace zq
