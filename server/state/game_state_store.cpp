/*
 * Gives server functions a working copy of a player's stored state and writes their changes back.
 * For loads the title's starting state once, reads the player's stored response, copies its
 * sections into a PlayerGameState and keeps the whole response beside it; Save copies the sections
 * into that response and stores it. Offered opponents and handed-out matches live only in the
 * session. The catalog and level lookups answer from what For loaded, so a successful For has to
 * come first.
 */
#include "server/state/game_state_store.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "match/engine/balancing/formulas_manager.h"
#include "match/engine/catalog/catalog_conversions.h"
#include "server/common/server_function.h"

namespace zq {

namespace {

// One level's rewards in the title's "levelUpRewards".
struct LevelUpEntry {
  int32_t level = 0;
  std::vector<Server::RewardInfo> rewards;
  ZQ_RECORD(LevelUpEntry, ZQ_FIELD(level), ZQ_FIELD(rewards))
};
// What the store reads of title.json: the rewards of each level gained.
struct TitleLevelUps {
  std::vector<LevelUpEntry> levelUpRewards;
  ZQ_RECORD(TitleLevelUps, ZQ_FIELD(levelUpRewards))
};

// A reward's data read as a whole number, or 0.
int32_t WholeNumber(const std::string& text) {
  int32_t value = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  while (begin != end && *begin == ' ') ++begin;
  // from_chars skips no spaces and stops at the first character that is not part of the number,
  // hence the loop above and the check of the end: " 3" gives 3, while "3x", "3 " and a value
  // beyond int32_t give 0.
  auto [at, error] = std::from_chars(begin, end, value);
  return error == std::errc() && at == end ? value : 0;
}

}  // namespace

// The pointer leads into inventory.units, so adding or removing units can invalidate it.
Server::InventoryUnit* PlayerGameState::FindUnit(const std::string& instanceId) {
  for (Server::InventoryUnit& unit : inventory.units) {
    if (unit.itemInstanceId == instanceId) return &unit;
  }
  return nullptr;
}

const Server::SmallInventoryItem* PlayerGameState::FindFormation(
    const std::string& instanceId) const {
  for (const Server::SmallInventoryItem& formation : inventory.formations) {
    if (formation.itemInstanceId == instanceId) return &formation;
  }
  return nullptr;
}

Server::PlayerDataCurrency* PlayerGameState::FindCurrency(const std::string& id) {
  for (Server::PlayerDataCurrency& currency : currencies) {
    if (currency.Id == id) return &currency;
  }
  return nullptr;
}

// Empty slots are skipped: 24 slots with 11 owned ids and 13 empty strings pass, 12 different
// owned ids do not. A list shorter than 24 passes too.
std::string PlayerGameState::CheckLineUpUnits(const std::vector<std::string>& units) {
  if (units.size() > kLineUpSlots) {
    return "a line-up has 24 slots, not " + std::to_string(units.size());
  }
  std::set<std::string> seen;
  int count = 0;
  for (const std::string& id : units) {
    if (id.empty()) continue;
    if (FindUnit(id) == nullptr) return "unit " + id + " is not owned";
    if (!seen.insert(id).second) return "unit " + id + " is named twice";
    ++count;
  }
  if (count > kLineUpMaxUnits) return "too many units: " + std::to_string(count);
  return "";
}

void PlayerGameState::RemoveUnits(const std::vector<std::string>& ids) {
  // Copied before anything changes, so `ids` may even be the Units of a line-up that is cleared
  // below.
  const std::set<std::string> gone(ids.begin(), ids.end());
  std::erase_if(inventory.units, [&](const Server::InventoryUnit& unit) {
    return gone.contains(unit.itemInstanceId);
  });
  // Slots are emptied, not erased, so the remaining units keep their positions.
  auto clear = [&](Server::LineUp& lineUp) {
    for (std::string& id : lineUp.Units) {
      if (gone.contains(id)) id.clear();
    }
  };
  for (Server::LineUp& lineUp : lineUps.LineUps) clear(lineUp);
  for (Server::LeagueLineUp& league : lineUps.LeagueLineUps) clear(league.lineUp);
}

std::string GameStateStore::LoadStartingState(sdk::backend::LocalBackend& backend) {
  PlayerState::Outcome refused;
  const Server::GetInitialDataResponse* read = PlayerState::Starting(backend, refused);
  if (!read) return refused.reason;
  starting_ = *read;
  for (const Server::CatalogUnit& card : starting_.catalog.units) {
    UnitBase base;
    // A card that does not convert is left out without failing the load; FindUnitBase and ToModel
    // then return null for it.
    if (CatalogConversions::ToUnitBase(card, base).IsSuccess()) unitBases_[card.itemId] = base;
  }
  for (const Server::CatalogFormation& record : starting_.catalog.formations) {
    std::shared_ptr<Formation> formation;
    if (CatalogConversions::ToFormation(record, nullptr, formation).IsSuccess()) {
      formations_[record.itemId] = formation;
    }
  }
  levelUpRewards_.clear();
  // Read from the title's text: a title without the list gives no level-up rewards.
  TitleLevelUps table;
  if (Server::ParseResult levels = Server::FromJsonText(backend.TitleText(), table); !levels) {
    return "Title data: levelUpRewards is not a list of levels and rewards: " + levels.ToString();
  }
  for (LevelUpEntry& entry : table.levelUpRewards) {
    auto& list = levelUpRewards_[entry.level];
    // Entries that repeat a level are joined in the title's order: level 5 listed with A and again
    // with B gives A, B.
    list.insert(list.end(), entry.rewards.begin(), entry.rewards.end());
  }
  // The unit formulas read the title's balancing, as the client's do.
  if (!FormulasManager::HasTables()) FormulasManager::SetTables(starting_.clientBalancing);
  // Set last, so that a load refused above is tried again on the next For.
  loaded_ = true;
  return "";
}

PlayerGameState* GameStateStore::For(const sdk::backend::CloudScriptContext& call,
                                     PlayerState::Outcome& refused) {
  if (!loaded_) {
    if (std::string bad = LoadStartingState(call.backend); !bad.empty()) {
      refused = {Server::EErrorCodes::INVALID_TITLE_DATA, std::move(bad)};
      return nullptr;
    }
  }
  // Read into a local first, so a failed load leaves the player's session as it was.
  Server::GetInitialDataResponse whole;
  if (refused = PlayerState::Load(call.backend, call.playFabId, whole); !refused.Ok()) {
    return nullptr;
  }
  // Map entries do not move, so the returned pointer outlives calls for other players. The next
  // For of the same player copies the stored sections over it, dropping changes that were not
  // saved.
  Session& session = players_[call.playFabId];
  PlayerGameState& state = session.state;
  state.inventory = whole.inventory;
  state.lineUps = whole.playerLineUps;
  state.currencies = whole.currencies;
  state.matchStatistics = whole.matchStatistics;
  state.userProgression = whole.userProgression;
  state.playerInitialized = whole.playerInitialized;
  state.playerStats = whole.matchInfo.playerStats;
  // The player's own card shows the name the player chose, not the one the title started with.
  if (std::optional<sdk::backend::LocalPlayer> player = call.backend.Store().Find(call.playFabId);
      player && !player->displayName.empty()) {
    state.playerStats.name = player->displayName;
  }
  state.matchInfo = whole.matchInfo;
  state.leagues = whole.leagues;
  state.toursState = whole.toursState;
  state.albumData = whole.albumData;
  state.unlocks = whole.unlocks;
  state.resumeRewardInfo = whole.resumeRewardInfo;
  // The larger value wins, so the id never goes back: stored match 7 gives 8 when memory holds 1,
  // but 10 stays 10.
  state.nextMatchId = std::max(state.nextMatchId, whole.matchInfo.matchId + 1);
  // A match left in progress by an earlier run may still be ended.
  if (whole.matchInfo.matchStatus == Server::EMatchStatus::STARTED &&
      !state.matches.contains(whole.matchInfo.matchId)) {
    // Built only when `matches` has no entry for this id, since a new one would reset `ended` to
    // false.
    HandedOutMatch match;
    match.matchId = whole.matchInfo.matchId;
    match.matchType = whole.matchInfo.matchType;
    for (const Server::Unit& unit : whole.matchInfo.playerLineUp.units) {
      // The set filters repeats, so both containers hold the same ids: "a", "", "b", "a" gives the
      // order a, b.
      if (!unit.instanceId.empty() && match.lineUpUnits.insert(unit.instanceId).second) {
        match.lineUpOrder.push_back(unit.instanceId);
      }
    }
    match.formationItemId = whole.matchInfo.playerLineUp.formation;
    match.opponentFormation = whole.matchInfo.opponentLineUp.formation;
    state.matches[match.matchId] = std::move(match);
  }
  session.whole = std::move(whole);
  return &state;
}

PlayerState::Outcome GameStateStore::Save(const sdk::backend::CloudScriptContext& call,
                                          const PlayerGameState& state) {
  auto found = players_.find(call.playFabId);
  // Compares addresses: a copy of the state, or another player's state, throws even when its
  // contents are equal.
  if (found == players_.end() || &found->second.state != &state) {
    throw std::logic_error("GameStateStore::Save: a state this store did not hand out");
  }
  Server::GetInitialDataResponse& whole = found->second.whole;
  whole.inventory = state.inventory;
  whole.playerLineUps = state.lineUps;
  whole.currencies = state.currencies;
  whole.matchStatistics = state.matchStatistics;
  whole.userProgression = state.userProgression;
  whole.playerInitialized = state.playerInitialized;
  whole.matchInfo = state.matchInfo;
  whole.leagues = state.leagues;
  whole.toursState = state.toursState;
  whole.albumData = state.albumData;
  whole.unlocks = state.unlocks;
  whole.resumeRewardInfo = state.resumeRewardInfo;
  // Has to follow the matchInfo assignment, which would otherwise put back the stats For loaded,
  // without the chosen name or later changes.
  whole.matchInfo.playerStats = state.playerStats;
  return PlayerState::Save(call.backend, call.playFabId, whole);
}

std::vector<Server::RewardInfo> GameStateStore::LevelUpRewards(int32_t level) const {
  auto found = levelUpRewards_.find(level);
  return found == levelUpRewards_.end() ? std::vector<Server::RewardInfo>{} : found->second;
}

size_t GameStateStore::UnlockedLineUps(int32_t level) const {
  // At least one line-up is open, even if the title starts with none. Reward data is a new total,
  // so the maximum is taken, not a sum: with 2 at the start, "3" at level 5 and "4" at level 10,
  // level 7 gives 3. The map runs in ascending level order, which lets the loop stop early.
  size_t unlocked = std::max<size_t>(starting_.playerLineUps.LineUps.size(), 1);
  for (const auto& [at, rewards] : levelUpRewards_) {
    if (at > level) break;
    for (const Server::RewardInfo& reward : rewards) {
      if (reward.type != Server::ERewardType::UNLOCKED_LINEUP_SLOT) continue;
      const int32_t count = WholeNumber(reward.data);
      // Checked before the cast, since a negative count would become a huge size_t.
      if (count > 0) unlocked = std::max(unlocked, static_cast<size_t>(count));
    }
  }
  return unlocked;
}

void GameStateStore::RechargeEnergy(PlayerGameState& state, int64_t nowMillis) const {
  // EnergyRecharge works on a whole response, so one is filled with just the sections copied here.
  // The new balances stay in memory until the caller runs Save.
  Server::GetInitialDataResponse balances;
  balances.clientBalancing = starting_.clientBalancing;
  balances.userProgression = state.userProgression;
  balances.currencies = state.currencies;
  if (EnergyRecharge::Apply(balances, nowMillis)) state.currencies = std::move(balances.currencies);
}

EnergyRecharge::Rule GameStateStore::EnergyRule(const PlayerGameState& state) const {
  Server::GetInitialDataResponse balances;
  balances.clientBalancing = starting_.clientBalancing;
  balances.userProgression = state.userProgression;
  return EnergyRecharge::RuleFor(balances);
}

const UnitBase* GameStateStore::FindUnitBase(const std::string& itemId) const {
  auto found = unitBases_.find(itemId);
  return found == unitBases_.end() ? nullptr : &found->second;
}

std::shared_ptr<Formation> GameStateStore::FindFormation(const std::string& itemId) const {
  auto found = formations_.find(itemId);
  // Callers share one Formation object, so a change made through the pointer reaches them all.
  return found == formations_.end() ? nullptr : found->second;
}

std::shared_ptr<Unit> GameStateStore::ToModel(const Server::InventoryUnit& unit) const {
  const UnitBase* base = FindUnitBase(unit.itemId);
  if (base == nullptr) return nullptr;
  std::shared_ptr<Unit> model;
  if (!CatalogConversions::ToUnit(unit, *base, model).IsSuccess()) return nullptr;
  return model;
}

void GameStateStore::FromModel(const Unit& model, Server::InventoryUnit& unit) {
  unit.customData.level = model.level;
  unit.customData.xp = model.xp;
  unit.customData.star = model.star;
  // Cast by number, so both metal enums must keep matching values.
  unit.customData.metal = static_cast<Server::EMetalType>(model.metal);
}

}  // namespace zq
