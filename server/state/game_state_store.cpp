#include "server/state/game_state_store.h"

#include <algorithm>
#include <stdexcept>

#include "match/engine/balancing/formulas_manager.h"
#include "match/engine/catalog/catalog_conversions.h"
#include "server/common/server_function.h"

namespace zq {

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

void PlayerGameState::RemoveUnits(const std::vector<std::string>& ids) {
  const std::set<std::string> gone(ids.begin(), ids.end());
  std::erase_if(inventory.units, [&](const Server::InventoryUnit& unit) {
    return gone.contains(unit.itemInstanceId);
  });
  auto clear = [&](Server::LineUp& lineUp) {
    for (std::string& id : lineUp.Units) {
      if (gone.contains(id)) id.clear();
    }
  };
  for (Server::LineUp& lineUp : lineUps.LineUps) clear(lineUp);
  for (Server::LeagueLineUp& league : lineUps.LeagueLineUps) clear(league.lineUp);
}

std::string GameStateStore::LoadStartingState(const sdk::backend::LocalBackend& backend) {
  const sdk::backend::Json& title = backend.Title();
  const auto state = title.find("initialData");
  if (state == title.end() || !state->is_object()) {
    return "Title data: initialData is missing or not an object";
  }
  Server::GetInitialDataResponse read;
  if (Server::ParseResult parsed = Server::FromJson(ServerFunction::ToRecordJson(*state), read);
      !parsed) {
    return "Title data: initialData." + parsed.ToString();
  }
  starting_ = std::move(read);
  for (const Server::CatalogUnit& card : starting_.catalog.units) {
    UnitBase base;
    if (CatalogConversions::ToUnitBase(card, base).IsSuccess()) unitBases_[card.itemId] = base;
  }
  for (const Server::CatalogFormation& record : starting_.catalog.formations) {
    std::shared_ptr<Formation> formation;
    if (CatalogConversions::ToFormation(record, nullptr, formation).IsSuccess()) {
      formations_[record.itemId] = formation;
    }
  }
  // The unit formulas read the title's balancing, as the client's do.
  if (!FormulasManager::HasTables()) FormulasManager::SetTables(starting_.clientBalancing);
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
  Server::GetInitialDataResponse whole;
  if (refused = PlayerState::Load(call.backend, call.playFabId, whole); !refused.Ok()) {
    return nullptr;
  }
  Session& session = players_[call.playFabId];
  PlayerGameState& state = session.state;
  state.inventory = whole.inventory;
  state.lineUps = whole.playerLineUps;
  state.currencies = whole.currencies;
  state.matchStatistics = whole.matchStatistics;
  state.userProgression = whole.userProgression;
  state.playerInitialized = whole.playerInitialized;
  state.playerStats = whole.matchInfo.playerStats;
  state.matchInfo = whole.matchInfo;
  state.leagues = whole.leagues;
  state.toursState = whole.toursState;
  state.albumData = whole.albumData;
  state.resumeRewardInfo = whole.resumeRewardInfo;
  state.nextMatchId = std::max(state.nextMatchId, whole.matchInfo.matchId + 1);
  // A match left in progress by an earlier run may still be ended.
  if (whole.matchInfo.matchStatus == Server::EMatchStatus::STARTED &&
      !state.matches.contains(whole.matchInfo.matchId)) {
    HandedOutMatch match;
    match.matchId = whole.matchInfo.matchId;
    match.matchType = whole.matchInfo.matchType;
    for (const Server::Unit& unit : whole.matchInfo.playerLineUp.units) {
      if (!unit.instanceId.empty()) match.lineUpUnits.insert(unit.instanceId);
    }
    match.opponentFormation = whole.matchInfo.opponentLineUp.formation;
    state.matches[match.matchId] = std::move(match);
  }
  session.whole = std::move(whole);
  return &state;
}

PlayerState::Outcome GameStateStore::Save(const sdk::backend::CloudScriptContext& call,
                                          const PlayerGameState& state) {
  auto found = players_.find(call.playFabId);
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
  whole.resumeRewardInfo = state.resumeRewardInfo;
  whole.matchInfo.playerStats = state.playerStats;
  return PlayerState::Save(call.backend, call.playFabId, whole);
}

const UnitBase* GameStateStore::FindUnitBase(const std::string& itemId) const {
  auto found = unitBases_.find(itemId);
  return found == unitBases_.end() ? nullptr : &found->second;
}

std::shared_ptr<Formation> GameStateStore::FindFormation(const std::string& itemId) const {
  auto found = formations_.find(itemId);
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
  unit.customData.metal = static_cast<Server::EMetalType>(model.metal);
}

}  // namespace zq
