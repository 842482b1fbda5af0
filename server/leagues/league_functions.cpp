/*
 * Runs a player's leagues from enrolling, through opponent re-rolls and match results, to paying
 * out and removing a finished league. A handler fetches the player's state from the shared
 * GameStateStore, checks the request, changes the state in place and saves it, putting back a copy
 * taken beforehand if a grant or the save fails; GetLeagueRewards only reads. A league counts as
 * joined once its LeagueState has an id, which LeagueEnroll sets and the other steps test.
 * EndLeagueMatch differs in that it neither saves nor restores, leaving both to its caller.
 */
#include "server/leagues/league_functions.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "match/engine/balancing/formulas_manager.h"
#include "match/engine/league/league_entity.h"
#include "match/engine/units/units_utils.h"
#include "platform/sdk/backend/local_backend.h"
#include "server/common/server_function.h"

namespace zq {

namespace {

using Server::EErrorCodes;

// Each win in a row adds a quarter, up to double: a streak of 0 gives 1.0, 3 gives 1.75, and 4 or
// more gives 2.0. A negative streak counts as 0.
float Multiplier(int32_t winStreak) {
  return std::min(2.0f, 1.0f + 0.25f * static_cast<float>(std::max(0, winStreak)));
}

// Three opponent ids and powers of their own for the re-roll counter.
Server::LeagueOpponents MakeOpponents(const std::string& leagueId, int32_t counter) {
  Server::LeagueOpponents opponents;
  for (int k = 0; k < 3; ++k) {
    opponents.opponentIds.push_back(leagueId + "_rival_" + std::to_string(counter) + "_" +
                                    std::to_string(k));
    // Power rises with the place in the trio and with the counter: counter 0 gives 800, 890 and
    // 980, counter 2 gives 830, 920 and 1010.
    opponents.opponentLineUpPower.push_back(800 + 90 * k + 15 * counter);
  }
  return opponents;
}

// Returned by value, so a LEAGUE_NOT_ACTIVE reply carries its own list, apart from the live state.
std::vector<Server::LeagueData> Leagues(const PlayerGameState& state) {
  return state.leagues.leagues;
}

// The kinds that GrantLeagueReward parks as the resume reward instead of adding to a balance or
// the inventory.
bool IsGacha(Server::ERewardType type) {
  using T = Server::ERewardType;
  return type == T::BOXED_GACHA || type == T::PREMIUM_GACHA || type == T::DAILY_GACHA ||
         type == T::TIMED_GACHA || type == T::TIERED_GACHA || type == T::ROULETTE;
}

// One reward of a finished league into the player's state; `reward` is rewritten as the player
// holds it (a unit with its new instance id). "" on success, else why not; `code` says whose
// fault. Kinds a league's rewards cannot hold are refused rather than dropped.
std::string GrantLeagueReward(PlayerGameState& state, sdk::backend::LocalBackend& backend,
                              int64_t nowMillis, Server::RewardInfo& reward, EErrorCodes& code) {
  // Set first because a reward that does not read is the title's fault. Only the case of a reward
  // still open replaces it.
  code = EErrorCodes::INVALID_TITLE_DATA;
  switch (reward.type) {
    case Server::ERewardType::CURRENCY: {
      Server::Result<Server::Currency> currency = reward.ReadDataAs<Server::Currency>();
      if (!currency) return "a currency reward that does not read: " + reward.data;
      return LeagueFunctions::Grant(state, *currency, nowMillis);
    }
    case Server::ERewardType::UNIT: {
      Server::Result<Server::Unit> read = reward.ReadDataAs<Server::Unit>();
      if (!read || read->unitId.empty()) return "a unit reward that does not read: " + reward.data;
      Server::Unit unit = *read;
      // Any instance id in the title's reward is overwritten, so two players, or one player twice,
      // do not receive the same one.
      unit.instanceId = backend.Store().NewId();
      // Level, star, metal and frame are raised to their lowest value when the reward leaves them
      // below it; higher values are kept.
      if (unit.level < 1) unit.level = 1;
      if (unit.star < 1) unit.star = 1;
      if (unit.metal < Server::EMetalType::BRONZE) unit.metal = Server::EMetalType::BRONZE;
      if (unit.frame < Server::EMetalType::BRONZE) unit.frame = Server::EMetalType::BRONZE;
      Server::InventoryUnit item;
      item.itemInstanceId = unit.instanceId;
      item.itemType = "Unit";
      item.itemId = unit.unitId;
      item.customData.level = unit.level;
      item.customData.xp = unit.xp;
      item.customData.metal = unit.metal;
      item.customData.frame = unit.frame;
      item.customData.star = unit.star;
      state.inventory.units.push_back(std::move(item));
      // Written back after the id and the raised values are set, so that FinishLeague's reply
      // describes the very card now in the inventory.
      reward.data = Server::ToJsonText(unit);
      return "";
    }
    case Server::ERewardType::USER_XP: {
      Server::Result<Server::UserXpRewardnfo> xp = reward.ReadDataAs<Server::UserXpRewardnfo>();
      if (!xp || xp->xp < 0) return "an experience reward that does not read: " + reward.data;
      Server::UserProgression& progression = state.userProgression;
      progression.currentXP += xp->xp;
      // One reward can pass several levels, the rest carrying over: 250 XP against a maxXP of 100
      // gives a level and leaves 150 to hold against the next maxXP. A maxXP of 0 stops the loop,
      // as it would otherwise count as reached by any amount. At the top level the XP simply goes
      // on adding up.
      while (progression.maxXP > 0 && progression.currentXP >= progression.maxXP &&
             progression.level < FormulasManager::UserMaxLevel()) {
        progression.currentXP -= progression.maxXP;
        ++progression.level;
        progression.maxXP = FormulasManager::UserMaxXp(progression.level);
      }
      return "";
    }
    default:
      break;
  }
  if (IsGacha(reward.type)) {
    // A gacha is held open for the player to pull, as the first box is; one at a time.
    if (state.resumeRewardInfo.type != Server::ERewardType::NONE) {
      // Here the player's own open reward stands in the way, not the title data, so the same call
      // can succeed once it has been opened.
      code = EErrorCodes::INVALID_INPUT;
      return "another reward is still open: open it before collecting the league";
    }
    state.resumeRewardInfo = reward;
    return "";
  }
  return "a league reward of a kind that cannot be granted (" +
         std::to_string(static_cast<int32_t>(reward.type)) + ")";
}

}  // namespace

// Each handler holds the shared pointer by value, which keeps the one store alive as long as the
// backend can call it. FinishLeague and GetLeagueRewards take the enroll request too, but read
// only its LeagueId.
void LeagueFunctions::Register(sdk::backend::LocalBackend& backend,
                               std::shared_ptr<GameStateStore> store) {
  ServerFunction::Register<Server::LeagueEnrollRequest, Server::LeagueEnrollResponse>(
      backend, "LeagueEnroll",
      [store](const sdk::backend::CloudScriptContext& call,
              const Server::LeagueEnrollRequest& request) {
        return LeagueEnroll(*store, call, request);
      });
  ServerFunction::Register<Server::LeagueReRollOpponentsRequest,
                           Server::LeagueReRollOpponentsResponse>(
      backend, "LeagueReRollOpponents",
      [store](const sdk::backend::CloudScriptContext& call,
              const Server::LeagueReRollOpponentsRequest& request) {
        return LeagueReRollOpponents(*store, call, request);
      });
  ServerFunction::Register<Server::LeagueEnrollRequest, Server::FinishLeagueResponse>(
      backend, "FinishLeague",
      [store](const sdk::backend::CloudScriptContext& call,
              const Server::LeagueEnrollRequest& request) {
        return FinishLeague(*store, call, request);
      });
  ServerFunction::Register<Server::LeagueEnrollRequest, Server::GetLeagueRewardsResponse>(
      backend, "GetLeagueRewards",
      [store](const sdk::backend::CloudScriptContext& call,
              const Server::LeagueEnrollRequest& request) {
        return GetLeagueRewards(*store, call, request);
      });
}

// Finds a league whether or not the player has joined it, so callers that need enrolment must test
// LeagueState.id as well. The pointer leads into the state's vector: it is no longer valid once
// leagues are erased or the whole state is put back.
Server::LeagueData* LeagueFunctions::Find(PlayerGameState& state, const std::string& leagueId) {
  if (leagueId.empty()) return nullptr;
  for (Server::LeagueData& league : state.leagues.leagues) {
    if (league.LeagueConfiguration.id == leagueId) return &league;
  }
  return nullptr;
}

// Answers "" when the configuration holds up. A league whose end equals its start is refused too,
// since IsActive could not be true for it at any moment. Prices of 0 pass.
std::string LeagueFunctions::CheckConfiguration(const Server::LeagueConfigurationData& c) {
  if (c.time.end <= c.time.start) {
    return "league " + c.id + " ends (" + std::to_string(c.time.end) + ") before it starts (" +
           std::to_string(c.time.start) + ")";
  }
  for (const Server::Currency* price : {&c.price.EntryFee, &c.price.MatchCost}) {
    if (price->Amount < 0) {
      return "league " + c.id + " has a negative price: " + std::to_string(price->Amount) + " " +
             price->Id;
    }
  }
  return "";
}

// The start belongs to the league and the end does not. With a start of 1000 and an end of 2000,
// 1999 is active and 2000 is not; FinishLeague accepts calls from 2000 on, so there is neither a
// gap nor an overlap between playing and collecting.
bool LeagueFunctions::IsActive(const Server::LeagueConfigurationData& c, int64_t nowMillis) {
  return nowMillis >= c.time.start && nowMillis < c.time.end;
}

// Answers "" when the league can be played, and writes `code` only when it cannot. Time is tested
// last, so LEAGUE_NOT_ACTIVE tells the caller that the league exists, is joined and has a sound
// configuration.
std::string LeagueFunctions::CheckPlayable(PlayerGameState& state, const std::string& leagueId,
                                           int64_t nowMillis, Server::EErrorCodes& code) {
  Server::LeagueData* league = Find(state, leagueId);
  if (league == nullptr || league->LeagueState.id.empty()) {
    code = EErrorCodes::INVALID_INPUT;
    return "the player is not enrolled in league '" + leagueId + "'";
  }
  if (std::string bad = CheckConfiguration(league->LeagueConfiguration); !bad.empty()) {
    code = EErrorCodes::INVALID_TITLE_DATA;
    return bad;
  }
  if (!IsActive(league->LeagueConfiguration, nowMillis)) {
    code = EErrorCodes::LEAGUE_NOT_ACTIVE;
    return "league " + leagueId + " is not active";
  }
  return "";
}

// Judges the stored cards, not anything the request says about them: each id is looked up in the
// inventory and turned into a model for LeagueEntity. Empty ids are passed over, while an id that
// is not owned or yields no model fails like a card outside the range.
std::string LeagueFunctions::CheckRequirements(PlayerGameState& state, const GameStateStore& store,
                                               const Server::LeagueData& league,
                                               const std::vector<std::string>& units) {
  const LeagueEntity entity(league.LeagueConfiguration, league.LeagueState);
  for (const std::string& id : units) {
    if (id.empty()) continue;
    const Server::InventoryUnit* owned = state.FindUnit(id);
    std::shared_ptr<Unit> model = owned ? store.ToModel(*owned) : nullptr;
    if (!model || !entity.UnitFitsRequirements(*model)) {
      return "unit " + id + " does not meet the league's requirements";
    }
  }
  return "";
}

// Answers "" when credited. It may add a currency row, which can move the others, so a pointer
// from an earlier FindCurrency must not be used after it.
std::string LeagueFunctions::Grant(PlayerGameState& state, const Server::Currency& currency,
                                   int64_t nowMillis) {
  if (currency.Id.empty() || currency.Amount < 0) {
    return "a reward of " + std::to_string(currency.Amount) + " '" + currency.Id + "'";
  }
  Server::PlayerDataCurrency* balance = state.FindCurrency(currency.Id);
  if (balance == nullptr) {
    state.currencies.push_back(Server::PlayerDataCurrency{currency.Id, 0, 0, 0});
    balance = &state.currencies.back();
  }
  // The sum is made in 64 bits so that passing the 32-bit limit shows up in the test instead of
  // wrapping to a negative balance.
  const int64_t total = int64_t{balance->Value} + currency.Amount;
  if (total > std::numeric_limits<int32_t>::max()) {
    return "a reward would take " + currency.Id + " past its largest balance";
  }
  balance->Value = static_cast<int32_t>(total);
  balance->LastChangeTime = nowMillis;
  return "";
}

ServerReply<Server::LeagueEnrollResponse> LeagueFunctions::LeagueEnroll(
    GameStateStore& store, const sdk::backend::CloudScriptContext& call,
    const Server::LeagueEnrollRequest& request) {
  using Reply = ServerReply<Server::LeagueEnrollResponse>;
  PlayerState::Outcome refused;
  PlayerGameState* state = store.For(call, refused);
  // A null state means the store has filled in `refused`, whose code and reason go to the client
  // unchanged.
  if (state == nullptr) return Reply::Refuse(refused.code, refused.reason);
  Server::LeagueData* league = Find(*state, request.LeagueId);
  if (league == nullptr) {
    return Reply::Refuse(EErrorCodes::INVALID_INPUT, "no league '" + request.LeagueId + "'");
  }
  const Server::LeagueConfigurationData& configuration = league->LeagueConfiguration;
  if (std::string bad = CheckConfiguration(configuration); !bad.empty()) {
    return Reply::Refuse(EErrorCodes::INVALID_TITLE_DATA, bad);
  }
  if (!IsActive(configuration, call.nowMillis)) {
    // Built by hand because this refusal also carries the player's leagues, which Refuse with its
    // code and reason does not.
    Server::LeagueEnrollResponse reply;
    reply.errorCode = EErrorCodes::LEAGUE_NOT_ACTIVE;
    reply.ErrorInfo._leaguesData = Leagues(*state);
    return reply;
  }
  // Tested before anything is charged, so a repeated call neither pays the fee twice nor resets
  // fans and re-rolls already made.
  if (!league->LeagueState.id.empty()) {
    return Reply::Refuse(EErrorCodes::INVALID_INPUT, "already enrolled in " + request.LeagueId);
  }
  // The line-up: owned units, each once, and every one within the league's range.
  if (std::string bad = state->CheckLineUpUnits(request.LineUp.Units); !bad.empty()) {
    return Reply::Refuse(EErrorCodes::INVALID_PLAYER_LINEUP, bad);
  }
  if (state->FindFormation(request.LineUp.Formation) == nullptr) {
    return Reply::Refuse(EErrorCodes::INVALID_PLAYER_LINEUP,
                         "formation " + request.LineUp.Formation + " is not owned");
  }
  if (std::string bad = CheckRequirements(*state, store, *league, request.LineUp.Units);
      !bad.empty()) {
    return Reply::Refuse(EErrorCodes::INVALID_PLAYER_LINEUP, bad);
  }
  const Server::Currency& fee = configuration.price.EntryFee;
  Server::PlayerDataCurrency* balance = state->FindCurrency(fee.Id);
  // A missing currency row only matters when there is something to pay; a free league may name no
  // currency at all.
  if (fee.Amount > 0 && (balance == nullptr || balance->Value < fee.Amount)) {
    return Reply::Refuse(EErrorCodes::NOT_ENOUGH_CURRENCY,
                         "the entry fee is " + std::to_string(fee.Amount) + " " + fee.Id);
  }

  // Copied after the last check and before the first change, so it holds the state exactly as the
  // player had it.
  PlayerGameState before = *state;
  if (balance != nullptr && fee.Amount > 0) {
    balance->Value -= fee.Amount;
    balance->LastChangeTime = call.nowMillis;
  }
  Server::LeagueState& joined = league->LeagueState;
  // Starts from an empty LeagueState so that no fans, streak or counter is carried in. The id set
  // next is what marks the player as enrolled.
  joined = Server::LeagueState();
  joined.id = configuration.id;
  joined.fansMultiplier = Multiplier(0);
  joined.defaultRewards = {configuration.defaultRewards};
  // Counter 0 is the trio given on joining; re-rolls count on from 1, so their ids differ from
  // these.
  joined.lastOpponents = MakeOpponents(configuration.id, 0);
  // The current price is kept in the player's state, not the configuration, because
  // LeagueReRollOpponents raises it after each use.
  joined.reRollState.reRollPrice = {configuration.reRollConfiguration.currencyType,
                                    kReRollBasePrice};
  joined.time = configuration.time;
  joined.uiConfiguration = configuration.uiConfiguration;
  joined.tier = configuration.tier;
  auto& leagueLineUps = state->lineUps.LeagueLineUps;
  // Any line-up still stored for this league goes first, leaving one entry per league.
  std::erase_if(leagueLineUps,
                [&](const Server::LeagueLineUp& l) { return l.id == configuration.id; });
  leagueLineUps.push_back({configuration.id, request.LineUp});
  // The fee, the enrolment and the line-up are stored together. If that fails the old state is put
  // back, after which `league`, `joined` and `fee` point into replaced data, so the refusal uses
  // only `refused`.
  if (refused = store.Save(call, *state); !refused.Ok()) {
    *state = std::move(before);
    return Reply::Refuse(refused.code, refused.reason);
  }
  Server::LeagueEnrollResponse reply;
  reply.SuccessInfo.leagueState = joined;
  reply.SuccessInfo.registeredLineUp = request.LineUp;
  reply.SuccessInfo.cost = fee;
  return reply;
}

ServerReply<Server::LeagueReRollOpponentsResponse> LeagueFunctions::LeagueReRollOpponents(
    GameStateStore& store, const sdk::backend::CloudScriptContext& call,
    const Server::LeagueReRollOpponentsRequest& request) {
  using Reply = ServerReply<Server::LeagueReRollOpponentsResponse>;
  PlayerState::Outcome refused;
  PlayerGameState* state = store.For(call, refused);
  if (state == nullptr) return Reply::Refuse(refused.code, refused.reason);
  EErrorCodes code = EErrorCodes::SUCCESS;
  if (std::string bad = CheckPlayable(*state, request.LeagueId, call.nowMillis, code);
      !bad.empty()) {
    // Only an inactive league gets the reply with the league list; the other failures are plain
    // refusals.
    if (code != EErrorCodes::LEAGUE_NOT_ACTIVE) return Reply::Refuse(code, bad);
    Server::LeagueReRollOpponentsResponse reply;
    reply.errorCode = EErrorCodes::LEAGUE_NOT_ACTIVE;
    reply.ErrorInfo.Leagues = Leagues(*state);
    return reply;
  }
  // Not null here, since CheckPlayable has just found the same league.
  Server::LeagueData* league = Find(*state, request.LeagueId);
  Server::LeagueState& current = league->LeagueState;
  // The counter holds the re-rolls already made: with a maxReRolls of 3, counters 0 to 2 may go on
  // and 3 is refused. A maximum of 0 allows none.
  if (current.reRollState.reRollCounter >=
      league->LeagueConfiguration.reRollConfiguration.maxReRolls) {
    return Reply::Refuse(EErrorCodes::INVALID_INPUT, "no re-roll left in " + request.LeagueId);
  }
  // A copy, not a reference: the stored price is doubled below, while the reply must name what
  // this call charged.
  const Server::Currency price = current.reRollState.reRollPrice;
  if (price.Amount < 0) {
    return Reply::Refuse(EErrorCodes::INVALID_TITLE_DATA,
                         "a negative re-roll price: " + std::to_string(price.Amount));
  }
  Server::PlayerDataCurrency* balance = state->FindCurrency(price.Id);
  if (price.Amount > 0 && (balance == nullptr || balance->Value < price.Amount)) {
    return Reply::Refuse(EErrorCodes::NOT_ENOUGH_CURRENCY,
                         "the re-roll costs " + std::to_string(price.Amount) + " " + price.Id);
  }
  PlayerGameState before = *state;
  if (balance != nullptr && price.Amount > 0) {
    balance->Value -= price.Amount;
    balance->LastChangeTime = call.nowMillis;
  }
  ++current.reRollState.reRollCounter;
  // Doubled in 64 bits and held at 1,000,000: 400,000 becomes 800,000, and the next re-roll then
  // costs 1,000,000 instead of 1,600,000. A price of 0 stays 0.
  current.reRollState.reRollPrice.Amount =
      static_cast<int32_t>(std::min<int64_t>(int64_t{price.Amount} * 2, 1'000'000));
  // Uses the counter after it has gone up, as the old value would produce the same three opponents
  // again.
  current.lastOpponents = MakeOpponents(request.LeagueId, current.reRollState.reRollCounter);
  // The opponents already offered for a league match are dropped too, or they would outlast the
  // trio just replaced.
  state->offeredOpponents.erase(Server::EMatchType::LEAGUE);
  if (refused = store.Save(call, *state); !refused.Ok()) {
    *state = std::move(before);
    return Reply::Refuse(refused.code, refused.reason);
  }
  Server::LeagueReRollOpponentsResponse reply;
  reply.SuccessInfo.leagueState = current;
  reply.SuccessInfo.cost = price;
  return reply;
}

ServerReply<Server::FinishLeagueResponse> LeagueFunctions::FinishLeague(
    GameStateStore& store, const sdk::backend::CloudScriptContext& call,
    const Server::LeagueEnrollRequest& request) {
  using Reply = ServerReply<Server::FinishLeagueResponse>;
  PlayerState::Outcome refused;
  PlayerGameState* state = store.For(call, refused);
  if (state == nullptr) return Reply::Refuse(refused.code, refused.reason);
  Server::LeagueData* league = Find(*state, request.LeagueId);
  // CheckPlayable is not used here because it demands an active league, and this step needs one
  // that has ended.
  if (league == nullptr || league->LeagueState.id.empty()) {
    return Reply::Refuse(EErrorCodes::INVALID_INPUT,
                         "the player is not enrolled in league '" + request.LeagueId + "'");
  }
  if (call.nowMillis < league->LeagueConfiguration.time.end) {
    return Reply::Refuse(EErrorCodes::INVALID_INPUT,
                         "league " + request.LeagueId + " has not finished");
  }
  // On a reward position the first top rewards, else the player's default rewards.
  const auto& top = league->LeagueConfiguration.classificationRewards.topRewards;
  // A copy, for two reasons: granting rewrites units with their new ids, which must not touch the
  // configuration, and the list must survive the league's removal below to go into the reply.
  std::vector<Server::RewardInfo> rewards = league->LeagueState.isOnRewardPosition && !top.empty()
                                                ? top.front().rewards
                                                : league->LeagueState.defaultRewards;
  // Taken before the loop because each grant changes the state at once; a third reward that fails
  // must also undo the first two.
  PlayerGameState before = *state;
  // Every reward the league lists is granted, or none is.
  for (Server::RewardInfo& reward : rewards) {
    EErrorCodes code = EErrorCodes::INVALID_TITLE_DATA;
    std::string bad = GrantLeagueReward(*state, call.backend, call.nowMillis, reward, code);
    if (!bad.empty()) {
      *state = std::move(before);
      return Reply::Refuse(code, bad);
    }
  }
  const std::string id = request.LeagueId;
  // Removing the league is what makes the payout happen once: a second call no longer finds it and
  // is refused. `league` and `top` must not be used from here on.
  std::erase_if(state->leagues.leagues,
                [&](const Server::LeagueData& l) { return l.LeagueConfiguration.id == id; });
  std::erase_if(state->lineUps.LeagueLineUps,
                [&](const Server::LeagueLineUp& l) { return l.id == id; });
  // Rewards and removal go out in a single save, so a failure cannot leave the league paid but
  // still open, or gone but unpaid.
  if (refused = store.Save(call, *state); !refused.Ok()) {
    *state = std::move(before);
    return Reply::Refuse(refused.code, refused.reason);
  }
  Server::FinishLeagueResponse reply;
  reply.rewards = std::move(rewards);
  return reply;
}

ServerReply<Server::GetLeagueRewardsResponse> LeagueFunctions::GetLeagueRewards(
    GameStateStore& store, const sdk::backend::CloudScriptContext& call,
    const Server::LeagueEnrollRequest& request) {
  using Reply = ServerReply<Server::GetLeagueRewardsResponse>;
  PlayerState::Outcome refused;
  PlayerGameState* state = store.For(call, refused);
  if (state == nullptr) return Reply::Refuse(refused.code, refused.reason);
  Server::LeagueData* league = Find(*state, request.LeagueId);
  if (league == nullptr) {
    return Reply::Refuse(EErrorCodes::INVALID_INPUT, "no league '" + request.LeagueId + "'");
  }
  Server::GetLeagueRewardsResponse reply;
  const Server::LeagueState& mine = league->LeagueState;
  // The empty reply is a success, not a refusal, so the league can be looked at before joining.
  if (mine.id.empty()) return reply;  // no leaderboard for a player not enrolled
  // The player among rivals with a little more and a little less fans.
  const int32_t fans = mine.fans;
  // Each row shows the portrait of its best card: the player's strongest owned card, the
  // rivals' a card of the catalog.
  std::vector<std::shared_ptr<Unit>> owned;
  for (const Server::InventoryUnit& unit : state->inventory.units) {
    // Cards that yield no model are left out and do not compete for the portrait.
    if (std::shared_ptr<Unit> model = store.ToModel(unit)) owned.push_back(std::move(model));
  }
  // There may be no best card, as with an empty inventory; the row then has an empty photo.
  const std::shared_ptr<Unit> best = UnitsUtils::GetBestUnit(owned);
  const std::string myPhoto = best ? best->photoID : std::string();
  struct Row {
    int32_t fans;
    std::string name, photo;
  };
  // Listed from most fans to fewest, since the position is taken from this order. With 60 fans the
  // rows are 210, 60 and 0, the lower rival being held at 0 instead of -30.
  const std::vector<Row> rows = {{fans + 150, "Rival A", "ph_1005"},
                                 {fans, state->playerStats.name, myPhoto},
                                 {std::max(0, fans - 90), "Rival B", "ph_1009"}};
  // Positions count from 0, as the client expects (it shows them from 1).
  int32_t position = 0;
  int32_t mineAt = -1;
  for (const auto& [rowFans, name, photo] : rows) {
    Server::UserLeagueLeaderboard row;
    row.position = position++;
    row.fans = rowFans;
    row.name = name;
    row.bestUnit = photo;
    // The name is compared as well because fans alone can tie: at 0 fans the lower rival also has
    // 0.
    row.isLocalPlayer = rowFans == fans && name == state->playerStats.name;
    if (row.isLocalPlayer) mineAt = row.position;
    reply.UsersAround.push_back(std::move(row));
  }
  reply.IsLeaderboardDataAvailable = true;
  // On a reward position, the player's reward is the top reward of the player's rank.
  const auto& top = league->LeagueConfiguration.classificationRewards.topRewards;
  // A rank past the end of topRewards counts as no top reward, so RewardIndex is either a valid
  // index into that list or -1.
  const bool onTop =
      mine.isOnRewardPosition && mineAt >= 0 && static_cast<size_t>(mineAt) < top.size();
  reply.IsUserOnTopRewards = onTop;
  reply.RewardIndex = onTop ? mineAt : -1;
  return reply;
}

// Books one match: fans, streak, multiplier and a milestone reached, then the reply. On a
// non-empty answer the state may already be partly changed, so the caller must discard it; `reply`
// is written only once everything has succeeded. Whether the league is still active is not tested
// here.
std::string LeagueFunctions::EndLeagueMatch(PlayerGameState& state,
                                            sdk::backend::LocalBackend& backend,
                                            const std::string& leagueId,
                                            Server::EMatchResult result, int64_t nowMillis,
                                            Server::EndMatchResponse& reply) {
  Server::LeagueData* league = Find(state, leagueId);
  if (league == nullptr || league->LeagueState.id.empty()) {
    return "the player is not enrolled in league '" + leagueId + "'";
  }
  Server::LeagueState& mine = league->LeagueState;
  const int index = static_cast<int>(result);
  // A result outside the three that kFansByResult is read for earns no fans, and the table is not
  // read out of range.
  const int32_t base = index >= 0 && index < 3 ? kFansByResult[index] : 0;
  Server::EndMatchLeagueExtraDataResponse extra;
  // The values from before the match are noted now, as `mine` is overwritten further down.
  extra.previousLeagueData.userFans = mine.fans;
  extra.previousLeagueData.baseFansGain = base;
  const LeagueEntity before(league->LeagueConfiguration, mine);
  Server::LeagueMilestone current;
  // Looked up before the fans go up, so this is the milestone the player was working towards when
  // the match began.
  if (before.GetCurrentMilestone(current)) {
    extra.previousLeagueData.milestoneAccumulatedFansNeeded = current.accumulatedFansNeeded;
  }
  // Uses the multiplier earned by earlier matches; this result only affects the next one.
  // Fractions are dropped: a base of 30 at 1.25 is 37.5 and gives 37.
  const int32_t gained =
      static_cast<int32_t>(std::floor(static_cast<float>(base) * mine.fansMultiplier));
  const int32_t oldFans = mine.fans;
  // Added in 64 bits and held at 1,000,000,000, which keeps the total well within its 32-bit
  // field.
  mine.fans = static_cast<int32_t>(std::min<int64_t>(int64_t{mine.fans} + gained, 1'000'000'000));
  // Anything but a victory, a draw included, sets the streak to 0 and so brings the multiplier
  // back to 1.0.
  mine.winStreak = result == Server::EMatchResult::VICTORY ? mine.winStreak + 1 : 0;
  mine.fansMultiplier = Multiplier(mine.winStreak);
  for (const Server::LeagueMilestone& milestone : league->LeagueConfiguration.milestones) {
    // Reached means crossed by this very match: with 100 needed, going from 90 to 110 counts, as
    // does landing on 100, but a player who already had 100 does not collect it again.
    if (milestone.accumulatedFansNeeded > oldFans && milestone.accumulatedFansNeeded <= mine.fans) {
      extra.milestoneCompleted = milestone;
      // Its currencies and its cards go to the player (a card was left out before: the
      // milestone showed it and the player never got it).
      for (Server::RewardInfo reward : milestone.rewards) {
        // Filtered before the grant, since GrantLeagueReward would otherwise make a gacha the
        // player's resume reward in the middle of a match result.
        if (reward.type != Server::ERewardType::CURRENCY &&
            reward.type != Server::ERewardType::UNIT) {
          continue;
        }
        EErrorCodes code = EErrorCodes::SUCCESS;
        if (std::string bad = GrantLeagueReward(state, backend, nowMillis, reward, code);
            !bad.empty()) {
          return "a milestone reward not granted: " + bad;
        }
      }
      break;
    }
  }
  // Copied last, so the client gets the new fans, streak and multiplier beside the earlier values
  // in previousLeagueData.
  extra.leagueState = mine;
  Server::RewardInfo fans;
  fans.type = Server::ERewardType::FANS;
  // Carries the gain with the multiplier applied, whereas baseFansGain holds it without.
  fans.data = Server::ToJsonText(Server::FansRewardInfo{gained});
  reply.rewards.push_back(std::move(fans));
  reply.matchExtraResult = Server::ToJsonText(extra);
  return "";
}

}  // namespace zq
