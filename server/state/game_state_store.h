// GameStateStore: the embedded server's own copy of each player's game state (squad, formations,
// line-ups, balances, level, match statistics and the matches it handed out), the authority the
// game-server functions check a request against and change when they accept it.
//
// The player's sections are read through `PlayerState::Load` on every call, so that they are the
// ones GetInitialData answers and a second run continues from; a function that accepts a change
// writes it back with `Save` before it answers. Only what lives for one run stays in memory here:
// the opponents offered and the matches handed out (a match in progress at the end of a run is
// handed out again from the stored matchInfo). Catalog cards and formations are read from the
// title's starting state, once.
//
//   PlayerState::Outcome refused;
//   PlayerGameState* state = store->For(call, refused);
//   if (!state) return ServerReply<R>::Refuse(refused.code, refused.reason);
//   ... change *state ...
//   if (refused = store->Save(call, *state); !refused.Ok()) return ...Refuse(...);
//
// Not for the client's caches: nothing here is read by the game, only answered from.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "match/engine/formations/formation.h"
#include "match/engine/units/unit.h"
#include "platform/sdk/backend/local_backend.h"
#include "records/match_records.h"
#include "records/startup_records.h"
#include "records/tour_records.h"
#include "server/player/energy_recharge.h"
#include "server/player/player_state.h"

namespace zq {

// A match the server handed out with StartMatch.
struct HandedOutMatch {
  int32_t matchId = 0;
  Server::EMatchType matchType{};
  // The units of the line-up the match started with.
  std::set<std::string> lineUpUnits;
  // The same units in the stored line-up's order.
  std::vector<std::string> lineUpOrder;
  // The catalog id of the line-up's formation: each half names the player's instance of it.
  std::string formationItemId;
  std::string opponentFormation;
  // The league of a league match.
  std::string leagueId;
  // The stage a tour match plays.
  std::optional<Server::TourFullId> tourStage;
  bool ended = false;
};

struct PlayerGameState {
  // A line-up's slots and the most units that stand in it.
  static constexpr size_t kLineUpSlots = 24;
  static constexpr int kLineUpMaxUnits = 11;

  Server::SmallInventory inventory;
  Server::PlayerDataLineUps lineUps;
  std::vector<Server::PlayerDataCurrency> currencies;
  Server::MatchStatistics matchStatistics;
  Server::UserProgression userProgression;
  Server::PlayerInitialized playerInitialized;
  Server::PlayerStats playerStats;
  // The match in progress, or the last one played.
  Server::MatchInfo matchInfo;
  // The leagues with the player's state in each, the tour stages played and the album's
  // first-visit flag.
  Server::LeaguesConfiguration leagues;
  Server::ToursState toursState;
  Server::AlbumData albumData;
  // The speeds and game modes the player's levels unlocked.
  Server::PlayerDataUnlock unlocks;
  // The reward the player still holds open (a prize wheel, a boxed gacha).
  Server::RewardInfo resumeRewardInfo;
  // The last opponents offered, by match type.
  std::map<Server::EMatchType, std::vector<Server::OpponentData>> offeredOpponents;
  std::map<int32_t, HandedOutMatch> matches;
  int32_t nextMatchId = 1;

  Server::InventoryUnit* FindUnit(const std::string& instanceId);
  const Server::SmallInventoryItem* FindFormation(const std::string& instanceId) const;
  // Null for a currency the player has no balance of.
  Server::PlayerDataCurrency* FindCurrency(const std::string& id);
  // "" when the slots name owned units, each once, no more than eleven, else why not.
  std::string CheckLineUpUnits(const std::vector<std::string>& units);
  // Removes the units from the squad and from every line-up.
  void RemoveUnits(const std::vector<std::string>& ids);
};

class GameStateStore {
 public:
  // The calling player's state as stored, or null with the reason when the title or the
  // player's stored state cannot be read.
  PlayerGameState* For(const sdk::backend::CloudScriptContext& call, PlayerState::Outcome& refused);
  // Stores the player's sections of `state`, which For handed out.
  PlayerState::Outcome Save(const sdk::backend::CloudScriptContext& call,
                            const PlayerGameState& state);

  // The catalog card of `itemId`, or null.
  const UnitBase* FindUnitBase(const std::string& itemId) const;
  // The catalog formation of `itemId` as a model formation, or null.
  std::shared_ptr<Formation> FindFormation(const std::string& itemId) const;
  // The model unit of an owned unit, or null when its card is unknown.
  std::shared_ptr<Unit> ToModel(const Server::InventoryUnit& unit) const;
  // Writes the model unit's progression back into the inventory record.
  static void FromModel(const Unit& model, Server::InventoryUnit& unit);
  const Server::SmallCatalog& Catalog() const { return starting_.catalog; }
  // The title's shop offer and promotions.
  const Server::Products& Products() const { return starting_.products; }
  const std::vector<Server::Promotion>& Promotions() const { return starting_.promotions; }
  // The title's tours.
  const std::vector<Server::Tour>& Tours() const { return starting_.titleData.tours; }
  // The title's gachas.
  const std::vector<Server::RewardInfo>& Gachas() const { return starting_.titleData.gachas; }
  // The rewards the title gives on reaching `level` (title.json "levelUpRewards"), none when it
  // lists none for that level.
  std::vector<Server::RewardInfo> LevelUpRewards(int32_t level) const;
  // How many normal line-ups a player of `level` may keep: the starting line-ups, raised by every
  // UNLOCKED_LINEUP_SLOT reward of the levels up to `level` (its data is the new number).
  size_t UnlockedLineUps(int32_t level) const;
  // Recharges the player's energy on the backend's clock, as GetInitialData does.
  void RechargeEnergy(PlayerGameState& state, int64_t nowMillis) const;
  // The energy recharge of the player's level.
  EnergyRecharge::Rule EnergyRule(const PlayerGameState& state) const;

 private:
  std::string LoadStartingState(sdk::backend::LocalBackend& backend);

  bool loaded_ = false;
  Server::GetInitialDataResponse starting_;
  std::map<std::string, UnitBase> unitBases_;
  std::map<std::string, std::shared_ptr<Formation>> formations_;
  std::map<int32_t, std::vector<Server::RewardInfo>> levelUpRewards_;
  struct Session {
    // The whole state as last loaded, which Save writes the sections back into.
    Server::GetInitialDataResponse whole;
    PlayerGameState state;
  };
  std::map<std::string, Session> players_;
};

}  // namespace zq
