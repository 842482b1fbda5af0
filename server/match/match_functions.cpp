/*
 * Carries a match from its offered opponents to its booked result, as four server calls that share
 * the PlayerGameState the store returns for the caller. The calls build on each other:
 * DefineMatchOpponents puts a list of rivals in the state by match type, GetMatchOpponents reads
 * it back, StartMatch picks a rival by its index in that list, and EndMatch needs the
 * HandedOutMatch that StartMatch recorded. StartMatch takes the match's cost and saves before it
 * records the match; EndMatch checks the reported halves against that record, then books
 * statistics, experience and rewards and saves them together. Both check before they change the
 * state, and a refusal after a change calls store.For again to drop the half-made changes.
 */
#include "server/match/match_functions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "match/engine/balancing/formulas_manager.h"
#include "match/engine/simulation/match_input.h"
#include "records/gacha_records.h"
#include "server/common/server_function.h"
#include "server/leagues/league_functions.h"
#include "server/lineup/lineup_functions.h"
#include "server/player/energy_recharge.h"
#include "server/profile/rate_my_app_functions.h"

namespace zq {

namespace {

using Server::EErrorCodes;
using Server::EMatchType;

// Gates DefineMatchOpponents and StartMatch. GetMatchOpponents does without it: no list is defined
// for an unknown type, so its lookup finds nothing and refuses.
bool KnownMatchType(EMatchType type) {
  return type == EMatchType::EXIBITION || type == EMatchType::TOUR || type == EMatchType::LEAGUE;
}

// The catalog id of the formation of the player's line-up `index`, or "".
std::string LineUpFormationId(const PlayerGameState& state, int32_t index) {
  // An index out of range and a formation the player does not own both give "", which the callers
  // refuse. StartMatch also relies on this check later: once it has a non-empty id, it indexes
  // LineUps without testing the range again.
  if (index < 0 || static_cast<size_t>(index) >= state.lineUps.LineUps.size()) return "";
  const Server::SmallInventoryItem* owned =
      state.FindFormation(state.lineUps.LineUps[static_cast<size_t>(index)].Formation);
  return owned ? owned->itemId : "";
}

// Opponent `k`: catalog cards on the formation's usable slots, a little stronger for each k.
Server::OpponentData MakeOpponent(const GameStateStore& store, const std::string& formationId,
                                  int k) {
  Server::OpponentData opponent;
  // The numbers follow from k: opponent 0 is "Rival 1" with 5, 10, 3 and 8, opponent 2 is "Rival
  // 3" with 9, 12, 3 and 6. The last one falls as k grows, so it stays non-negative up to k = 8.
  // StartMatch copies the name into the match info as the opponent's id.
  opponent.opponentStats = {"Rival " + std::to_string(k + 1), "ES", 5 + 2 * k, 10 + k, 3, 8 - k};
  opponent.opponentLineup.formation = formationId;
  std::shared_ptr<Formation> formation = store.FindFormation(formationId);
  const auto& cards = store.Catalog().units;
  // Sized before the early return, so an opponent without a known formation or any catalog cards
  // still has all its slots, just with empty units.
  opponent.opponentLineup.units.resize(LineUpFunctions::kSlots);
  if (!formation || cards.empty()) return opponent;
  // Each opponent starts three cards further on and wraps at the end of the catalog. With 10
  // cards, opponent 2 starts at index 6 and takes 6, 7, 8, 9, 0, 1 and so on. The return above for
  // an empty catalog keeps the modulo from dividing by zero.
  size_t next = static_cast<size_t>(k) * 3;
  int placed = 0;
  for (int slot : formation->validPositionIndexes()) {
    // A full side ends the loop, and so does a slot outside the array: positions listed after such
    // a slot are not tried.
    if (placed == LineUpFunctions::kMaxUnits || slot < 0 ||
        static_cast<size_t>(slot) >= LineUpFunctions::kSlots) {
      break;
    }
    Server::Unit& unit = opponent.opponentLineup.units[static_cast<size_t>(slot)];
    unit.unitId = cards[next++ % cards.size()].itemId;
    // Built from opponent and slot, so it is unique within one offered list: slot 7 of opponent 1
    // gives "OPP1_7".
    unit.instanceId = "OPP" + std::to_string(k) + "_" + std::to_string(slot);
    unit.level = 1 + k;
    unit.star = 1;
    unit.frame = Server::EMetalType::BRONZE;
    unit.metal = Server::EMetalType::BRONZE;
    ++placed;
  }
  return opponent;
}

// The line-up's owned units as full records, in slot order, or "" replaced by the reason.
std::string Populate(PlayerGameState& state, const Server::LineUp& lineUp,
                     Server::PopulatedLineUp& out, const std::string& formationId) {
  // This is the catalog id, not the instance id that the stored line-up carries. The units are
  // packed without their empty slots, so 11 ids spread over 24 slots become 11 records and their
  // slot numbers are lost. When a reason is returned, `out` is only partly filled and must not be
  // used.
  out.formation = formationId;
  out.units.clear();
  for (const std::string& id : lineUp.Units) {
    if (id.empty()) continue;
    const Server::InventoryUnit* owned = state.FindUnit(id);
    if (owned == nullptr) return "unit " + id + " of the line-up is not owned";
    out.units.push_back({owned->itemId, owned->itemInstanceId, owned->customData.level,
                         owned->customData.xp, owned->customData.star, owned->customData.frame,
                         owned->customData.metal});
  }
  return "";
}

// "" when a half's numbers hold up, else why not.
std::string CheckHalf(const char* name, const Server::MatchTimeStats& half) {
  // One play can bring at most one goal, to either side, so the goals of both sides together are
  // bounded by the plays of the half.
  const int32_t plays = MatchInput::kTurnsPerHalf;
  if (half.playerGoals < 0 || half.opponentGoals < 0) {
    return std::string(name) + ": negative goals";
  }
  // Widened to 64 bits because the numbers come from the request: 2147483647 + 1 would overflow an
  // int32. Once both halves pass, EndMatch can add them up in int32, as no total exceeds twice the
  // plays of a half.
  if (static_cast<int64_t>(half.playerGoals) + half.opponentGoals > plays) {
    return std::string(name) + ": " + std::to_string(half.playerGoals) + "+" +
           std::to_string(half.opponentGoals) + " goals in " + std::to_string(plays) + " plays";
  }
  return "";
}

// "" when a half names the player's instance of the formation the match started with, else why
// not.
std::string CheckFormation(PlayerGameState& state, const HandedOutMatch& match,
                           const std::string& formation) {
  const Server::SmallInventoryItem* owned = state.FindFormation(formation);
  if (owned == nullptr) return "formation '" + formation + "' is not owned";
  // The instance is compared by its catalog id, so the request names an instance while the match
  // record holds the catalog formation. A record without a formation id leaves ownership as the
  // sole condition.
  if (!match.formationItemId.empty() && owned->itemId != match.formationItemId) {
    return "formation '" + formation + "' is not the one the match started with";
  }
  return "";
}

// The league a league request names in its extra data, or "".
std::string LeagueIdOf(const std::string& extraData) {
  // Text that does not parse and text without a league id end the same way, as "", and it is left
  // to the league lookups of the callers to deal with it.
  Server::Result<Server::DefineMatchOpponentsExtraData> read =
      Server::ParseJsonText<Server::DefineMatchOpponentsExtraData>(extraData);
  return read ? read->leagueId : "";
}

// The player's line-up registered for the league, or null.
const Server::LineUp* FindLeagueLineUp(const PlayerGameState& state, const std::string& leagueId) {
  // The result points into the state's own list. StartMatch holds on to it until the match is
  // recorded, so nothing in between may add or remove league line-ups.
  for (const Server::LeagueLineUp& league : state.lineUps.LeagueLineUps) {
    if (league.id == leagueId) return &league.lineUp;
  }
  return nullptr;
}

// The tour a tour match names in its extra data, checked open at `nowMillis`, with the energy its
// encounter costs; "" or why not, with the code.
std::string CheckTourMatch(const GameStateStore& store, const std::string& extraData,
                           int64_t nowMillis, Server::Currency& cost, EErrorCodes& code) {
  // `cost` is written only on success and `code` only on a refusal, so the caller must look at the
  // returned text before using either.
  Server::Result<Server::TourFullId> read = Server::ParseJsonText<Server::TourFullId>(extraData);
  if (!read) {
    code = EErrorCodes::INVALID_TOUR_DATA;
    return "the tour match's extra data is not a tour stage: " + read.Error().ToString();
  }
  const Server::Tour* tour = nullptr;
  for (const Server::Tour& t : store.Tours()) {
    // The search does not stop at a hit, so if two tours had the same id the later one would be
    // used.
    if (t.id == read->id) tour = &t;
  }
  if (tour == nullptr) {
    code = EErrorCodes::INVALID_TOUR_ID;
    return "no tour '" + read->id + "'";
  }
  // The start is in milliseconds and the duration in seconds. A tour starting at 1000 with 60
  // seconds ends at 61000: it is open at 60999 and closed at 61000, as the end itself is excluded.
  const int64_t end = tour->startTime + tour->durationInSeconds * 1000;
  if (tour->durationInSeconds < 0 || nowMillis < tour->startTime || nowMillis >= end) {
    code = EErrorCodes::INVALID_TOUR_ID;
    return "tour " + read->id + " is not open";
  }
  for (const Server::TourEncounter& encounter : tour->encounters) {
    if (encounter.difficulty != read->difficulty) continue;
    // Stages count from 0, so a stageCount of 5 admits 0 to 4. The first encounter of the asked
    // difficulty decides; after it the function returns either way.
    if (read->stage < 0 || read->stage >= encounter.stageCount) {
      code = EErrorCodes::INVALID_TOUR_STAGE;
      return "tour " + read->id + " has no stage " + std::to_string(read->stage);
    }
    // The cost is later subtracted from the balance, so a negative one would add energy.
    // StartMatch refuses a negative league cost for the same reason. Zero is allowed and skips the
    // payment.
    if (encounter.energyCost < 0) {
      code = EErrorCodes::INVALID_TOUR_DATA;
      return "a negative energy cost in tour " + read->id;
    }
    cost = {EnergyRecharge::kEnergy, encounter.energyCost};
    return "";
  }
  code = EErrorCodes::INVALID_TOUR_DIFFICULTY;
  return "tour " + read->id + " has no difficulty " +
         std::to_string(static_cast<int32_t>(read->difficulty));
}

// Keeps a level-up reward in the player's state: a line-up slot (counted by the store from the
// level), a game speed, a game mode, currencies or a formation. A formation's reward names a
// catalog formation by its itemId; the player gets an instance of it (the one owned already,
// or a new one), and the reward answers that instance, as the client adds it. "" or why not.
std::string ApplyLevelUpReward(PlayerGameState& state, const GameStateStore& store,
                               sdk::backend::LocalBackend& backend, Server::RewardInfo& reward,
                               int64_t nowMillis) {
  // Changes the state in memory only. Rewards of earlier levels may already be applied when one
  // fails, so EndMatch answers any reason by rereading the whole state.
  switch (reward.type) {
    case Server::ERewardType::FORMATION: {
      Server::Result<Server::SmallInventoryItem> named =
          Server::ParseJsonText<Server::SmallInventoryItem>(reward.data);
      // Checked against the catalog before anything is added, so the inventory never gets a
      // formation from here that FindFormation cannot resolve.
      if (!named || named->itemId.empty() || !store.FindFormation(named->itemId)) {
        return "a level-up formation that is not in the catalog: '" + reward.data + "'";
      }
      auto owned =
          std::find_if(state.inventory.formations.begin(), state.inventory.formations.end(),
                       [&](const auto& f) { return f.itemId == named->itemId; });
      if (owned == state.inventory.formations.end()) {
        state.inventory.formations.push_back({backend.Store().NewId(), "Formation", named->itemId});
        // push_back may move the vector's storage and always invalidates the old end iterator, so
        // `owned` has to be taken again to point at the new last element.
        owned = state.inventory.formations.end() - 1;
      }
      reward.data = Server::ToJsonText(*owned);
      return "";
    }
    case Server::ERewardType::UNLOCKED_GAMEPLAY_SPEED: {
      int32_t speed = 0;
      const auto [at, error] =
          std::from_chars(reward.data.data(), reward.data.data() + reward.data.size(), speed);
      // The whole text has to be one positive number. "2x" is refused because parsing stops before
      // the x, "" and a value too large for int32 give an error, and "0" and "-1" fail the last
      // test.
      if (error != std::errc() || at != reward.data.data() + reward.data.size() || speed <= 0) {
        return "a level-up game speed '" + reward.data + "'";
      }
      // A reward can raise the speed but not lower it: a player at 3 who is given 2 stays at 3.
      state.unlocks.gameplaySpeed = std::max(state.unlocks.gameplaySpeed, speed);
      return "";
    }
    case Server::ERewardType::UNLOCKED_GAMEPLAYMODE:
      if (reward.data.empty()) return "a level-up game mode without its key";
      // The key is added once, so the same mode unlocked by two levels does not appear twice in
      // the list.
      if (std::find(state.unlocks.gameModes.begin(), state.unlocks.gameModes.end(), reward.data) ==
          state.unlocks.gameModes.end()) {
        state.unlocks.gameModes.push_back(reward.data);
      }
      return "";
    case Server::ERewardType::CURRENCY: {
      Server::Result<Server::Currency> currency =
          Server::ParseJsonText<Server::Currency>(reward.data);
      if (!currency) return "a level-up currency: " + currency.Error().ToString();
      return LeagueFunctions::Grant(state, *currency, nowMillis);
    }
    default:
      // Other types, among them the line-up slot that follows from the level, need no change here.
      // They count as applied, so the caller still reports them to the client.
      return "";
  }
}

// What a league's offered opponents are worth: the fans a victory brings (the league's
// multiplier applied, as the match's end counts them) and a difficulty by the opponent's place,
// one step harder after an odd number of re-rolls.
Server::LeagueOpponentsExtraData LeagueOpponentsOf(
    const Server::LeagueData& league, const std::vector<Server::OpponentData>& offered) {
  Server::LeagueOpponentsExtraData extra;
  extra.leagueState = league.LeagueState;
  const int32_t counter = league.LeagueState.reRollState.reRollCounter;
  // The product is rounded down, so a base of 10 with a multiplier of 1.25 gives 12 fans. The
  // value does not depend on the opponent, so each one is worth the same.
  const int32_t fans = static_cast<int32_t>(std::floor(
      static_cast<float>(LeagueFunctions::kFansByResult[2]) * league.LeagueState.fansMultiplier));
  for (size_t k = 0; k < offered.size(); ++k) {
    // Places are two steps apart, an odd counter adds one, and 4 is the ceiling. Three opponents
    // get 0, 2, 4 after an even number of re-rolls and 1, 3, 4 after an odd one, where the 5 is
    // cut to 4.
    const int32_t step = std::min<int32_t>(static_cast<int32_t>(k) * 2 + (counter % 2 != 0), 4);
    extra.difficulties.push_back(static_cast<Server::OpponentDifficulty>(step));
    // A negative multiplier would make the product negative; the offer then shows 0 fans.
    extra.fansToWin.push_back(std::max(fans, 0));
  }
  return extra;
}

}  // namespace

// Each handler captures the shared pointer by value, so the store lives at least as long as the
// handlers registered with the backend.
void MatchFunctions::Register(sdk::backend::LocalBackend& backend,
                              std::shared_ptr<GameStateStore> store) {
  ServerFunction::Register<Server::DefineMatchOpponentsRequest, Server::ServerResponse>(
      backend, "DefineMatchOpponents",
      [store](const sdk::backend::CloudScriptContext& call,
              const Server::DefineMatchOpponentsRequest& request) {
        return DefineMatchOpponents(*store, call, request);
      });
  ServerFunction::Register<Server::GetMatchOpponentsRequest, Server::GetMatchOpponentsResponse>(
      backend, "GetMatchOpponents",
      [store](const sdk::backend::CloudScriptContext& call,
              const Server::GetMatchOpponentsRequest& request) {
        return GetMatchOpponents(*store, call, request);
      });
  ServerFunction::Register<Server::StartMatchRequest, Server::StartMatchResponse>(
      backend, "StartMatch",
      [store](const sdk::backend::CloudScriptContext& call,
              const Server::StartMatchRequest& request) {
        return StartMatch(*store, call, request);
      });
  ServerFunction::Register<Server::EndMatchRequest, Server::EndMatchResponse>(
      backend, "EndMatch",
      [store](const sdk::backend::CloudScriptContext& call,
              const Server::EndMatchRequest& request) { return EndMatch(*store, call, request); });
}

// Builds the rivals on the formation the player's own line-up uses, the league's registered
// line-up for a league match and the requested index otherwise. StartMatch refuses until this has
// run for the same match type.
ServerReply<Server::ServerResponse> MatchFunctions::DefineMatchOpponents(
    GameStateStore& store, const sdk::backend::CloudScriptContext& call,
    const Server::DefineMatchOpponentsRequest& request) {
  using Reply = ServerReply<Server::ServerResponse>;
  PlayerState::Outcome refused;
  PlayerGameState* state = store.For(call, refused);
  if (state == nullptr) return Reply::Refuse(refused.code, refused.reason);
  if (!KnownMatchType(request.matchType)) {
    return Reply::Refuse(EErrorCodes::INVALID_MATCH_TYPE, "unknown match type");
  }
  std::string formationId;
  if (request.matchType == EMatchType::LEAGUE) {
    const std::string leagueId = LeagueIdOf(request.matchExtraData);
    EErrorCodes code = EErrorCodes::SUCCESS;
    // `code` is filled by CheckPlayable and has a meaning only when the returned reason is not
    // empty.
    if (std::string bad = LeagueFunctions::CheckPlayable(*state, leagueId, call.nowMillis, code);
        !bad.empty()) {
      return Reply::Refuse(code, bad);
    }
    const Server::LineUp* lineUp = FindLeagueLineUp(*state, leagueId);
    // A league without a line-up and a line-up whose formation is not owned both leave formationId
    // empty, so the one refusal below covers both.
    const Server::SmallInventoryItem* owned =
        lineUp ? state->FindFormation(lineUp->Formation) : nullptr;
    if (owned != nullptr) formationId = owned->itemId;
  } else {
    formationId = LineUpFormationId(*state, request.activeLineUp);
  }
  if (formationId.empty()) {
    return Reply::Refuse(EErrorCodes::INVALID_PLAYER_LINEUP,
                         "no line-up " + std::to_string(request.activeLineUp));
  }
  std::vector<Server::OpponentData> opponents;
  for (int k = 0; k < kOpponents; ++k) opponents.push_back(MakeOpponent(store, formationId, k));
  // Replaces the earlier list of this match type and leaves those of the other types alone. An
  // opponent index the client sends afterwards refers to this newest list.
  state->offeredOpponents[request.matchType] = std::move(opponents);
  return Server::ServerResponse();
}

// Reads without changing the state, so the client may ask for the same list repeatedly until it is
// defined anew.
ServerReply<Server::GetMatchOpponentsResponse> MatchFunctions::GetMatchOpponents(
    GameStateStore& store, const sdk::backend::CloudScriptContext& call,
    const Server::GetMatchOpponentsRequest& request) {
  using Reply = ServerReply<Server::GetMatchOpponentsResponse>;
  PlayerState::Outcome refused;
  PlayerGameState* state = store.For(call, refused);
  if (state == nullptr) return Reply::Refuse(refused.code, refused.reason);
  auto offered = state->offeredOpponents.find(request.matchType);
  if (offered == state->offeredOpponents.end()) {
    return Reply::Refuse(EErrorCodes::INVALID_OPPONENT, "no opponents were defined");
  }
  Server::GetMatchOpponentsResponse reply;
  // Level and match counts are kept elsewhere in the state, so they are laid over the copied stats
  // here; the stored playerStats are not touched.
  reply.playerStats = state->playerStats;
  reply.playerStats.level = state->userProgression.level;
  reply.playerStats.victories = state->matchStatistics.victory;
  reply.playerStats.draws = state->matchStatistics.draw;
  reply.playerStats.defeats = state->matchStatistics.defeat;
  reply.opponentData = offered->second;
  reply.matchExtraData = request.matchExtraData;
  if (request.matchType == EMatchType::LEAGUE) {
    // A league's opponents come with what each one is worth and the player's league state.
    const std::string leagueId = LeagueIdOf(request.matchExtraData);
    const Server::LeagueData* league = LeagueFunctions::Find(*state, leagueId);
    // A league entry whose state has no id counts as not enrolled, the same as no entry at all.
    if (league == nullptr || league->LeagueState.id.empty()) {
      return Reply::Refuse(EErrorCodes::INVALID_INPUT,
                           "the player is not enrolled in league '" + leagueId + "'");
    }
    // Other match types get their extra data echoed back. For a league it is replaced by the worth
    // of each opponent, in the same order as opponentData.
    reply.matchExtraData = Server::ToJsonText(LeagueOpponentsOf(*league, reply.opponentData));
  }
  return reply;
}

// Runs in a fixed order: checks, match id, payment, save, and last the record for EndMatch.
// Refusals before the match id is taken leave the state as it was and can return at once; those
// after it must first reread the state.
ServerReply<Server::StartMatchResponse> MatchFunctions::StartMatch(
    GameStateStore& store, const sdk::backend::CloudScriptContext& call,
    const Server::StartMatchRequest& request) {
  using Reply = ServerReply<Server::StartMatchResponse>;
  PlayerState::Outcome refused;
  PlayerGameState* state = store.For(call, refused);
  if (state == nullptr) return Reply::Refuse(refused.code, refused.reason);
  if (!KnownMatchType(request.matchType)) {
    return Reply::Refuse(EErrorCodes::INVALID_MATCH_TYPE, "unknown match type");
  }
  // A squad above the limit of the player's level plays no match (a title without the limit's
  // balancing sets none).
  const int32_t squadLimit = FormulasManager::CalculateSquadLimit(state->userProgression.level);
  // A squad exactly at the limit still plays: with a limit of 30, 30 units pass and 31 are
  // refused. All units in the inventory count, not just those in the line-up.
  if (squadLimit > 0 && state->inventory.units.size() > static_cast<size_t>(squadLimit)) {
    return Reply::Refuse(EErrorCodes::PLAYER_INVENTORY_TOO_SMALL,
                         "a squad of " + std::to_string(state->inventory.units.size()) +
                             " units is above the limit of " + std::to_string(squadLimit));
  }
  const Server::LineUp* leagueLineUp = nullptr;
  std::string leagueId;
  // What the match costs: an exhibition nothing, a tour stage its encounter's energy, a league
  // match the league's match cost.
  Server::Currency cost;
  if (request.matchType == EMatchType::LEAGUE) {
    leagueId = LeagueIdOf(request.matchExtraData);
    EErrorCodes code = EErrorCodes::SUCCESS;
    if (std::string bad = LeagueFunctions::CheckPlayable(*state, leagueId, call.nowMillis, code);
        !bad.empty()) {
      return Reply::Refuse(code, bad);
    }
    leagueLineUp = FindLeagueLineUp(*state, leagueId);
    if (leagueLineUp == nullptr) {
      return Reply::Refuse(EErrorCodes::INVALID_PLAYER_LINEUP, "no line-up for " + leagueId);
    }
    const Server::LeagueData* league = LeagueFunctions::Find(*state, leagueId);
    if (std::string bad =
            LeagueFunctions::CheckRequirements(*state, store, *league, leagueLineUp->Units);
        !bad.empty()) {
      return Reply::Refuse(EErrorCodes::INVALID_PLAYER_LINEUP, bad);
    }
    cost = league->LeagueConfiguration.price.MatchCost;
    if (cost.Amount < 0) {
      return Reply::Refuse(EErrorCodes::INVALID_TITLE_DATA,
                           "a negative match cost in league " + leagueId);
    }
  } else if (request.matchType == EMatchType::TOUR) {
    EErrorCodes code = EErrorCodes::SUCCESS;
    if (std::string bad = CheckTourMatch(store, request.matchExtraData, call.nowMillis, cost, code);
        !bad.empty()) {
      return Reply::Refuse(code, bad);
    }
  }
  // The index is tested for being negative before the cast to an unsigned size. The list is not
  // used up by a start, so further matches can be started from it.
  auto offered = state->offeredOpponents.find(request.matchType);
  if (offered == state->offeredOpponents.end() || request.selectedOpponent < 0 ||
      static_cast<size_t>(request.selectedOpponent) >= offered->second.size()) {
    return Reply::Refuse(
        EErrorCodes::INVALID_OPPONENT,
        "opponent " + std::to_string(request.selectedOpponent) + " was not offered");
  }
  // Worked out again rather than taken from the offered list, since the client may name another
  // line-up now than when the opponents were defined. The two sides may therefore stand in
  // different formations.
  std::string formationId;
  if (leagueLineUp != nullptr) {
    const Server::SmallInventoryItem* owned = state->FindFormation(leagueLineUp->Formation);
    if (owned != nullptr) formationId = owned->itemId;
  } else {
    formationId = LineUpFormationId(*state, request.selectedLineUp);
  }
  if (formationId.empty()) {
    return Reply::Refuse(EErrorCodes::INVALID_PLAYER_LINEUP,
                         "no line-up " + std::to_string(request.selectedLineUp));
  }
  // The plain index is within range here because LineUpFormationId gave a non-empty id for it. The
  // reference points into the state and is read again when the match is recorded, so the line-ups
  // must stay unchanged until then.
  const Server::LineUp& lineUp =
      leagueLineUp ? *leagueLineUp
                   : state->lineUps.LineUps[static_cast<size_t>(request.selectedLineUp)];
  Server::MatchInfo info;
  if (std::string bad = Populate(*state, lineUp, info.playerLineUp, formationId); !bad.empty()) {
    return Reply::Refuse(EErrorCodes::INVALID_PLAYER_LINEUP, bad);
  }
  const Server::OpponentData& opponent =
      offered->second[static_cast<size_t>(request.selectedOpponent)];
  info.matchType = request.matchType;
  info.matchExtraData = request.matchExtraData;
  // The first change to the state. A refusal from here on rereads it, which also takes back the
  // number.
  info.matchId = state->nextMatchId++;
  // A seed of its own for every match, from the match id and the clock.
  info.matchSeed =
      static_cast<uint32_t>(call.nowMillis) * 2654435761u ^ static_cast<uint32_t>(info.matchId);
  info.matchStatus = Server::EMatchStatus::STARTED;
  info.oppoentId = opponent.opponentStats.name;
  // Who has the ball first alternates with the match id: match 4 gives it to the player, match 5
  // to the opponent.
  info.ballControl =
      info.matchId % 2 == 0 ? Server::EPlayerType::PLAYER : Server::EPlayerType::OPPONENT;
  info.opponentStats = opponent.opponentStats;
  info.playerStats = state->playerStats;
  info.playerStats.level = state->userProgression.level;
  info.opponentLineUp = opponent.opponentLineup;

  // The cost is spent with the start, in the same write: the energy recharged to now first.
  if (cost.Amount > 0) {
    const bool energy = cost.Id == EnergyRecharge::kEnergy;
    // Done before the balance is looked up, so that energy regained since the last call counts
    // towards the cost.
    if (energy) store.RechargeEnergy(*state, call.nowMillis);
    Server::PlayerDataCurrency* balance = state->FindCurrency(cost.Id);
    // A currency the player has no entry for counts as 0. Having exactly the cost is enough: a
    // cost of 5 is paid from 5 and refused at 4.
    if (balance == nullptr || balance->Value < cost.Amount) {
      // Rereading drops the recharge and the match id taken above, so a refused start leaves no
      // trace in the state.
      PlayerState::Outcome reread;
      store.For(call, reread);
      return Reply::Refuse(
          energy ? EErrorCodes::NOT_ENOUGH_ENERGY : EErrorCodes::NOT_ENOUGH_CURRENCY,
          "the match costs " + std::to_string(cost.Amount) + " " + cost.Id + ", the player has " +
              std::to_string(balance ? balance->Value : 0));
    }
    // Energy spent from a full balance starts its recharge from now.
    if (energy && balance->LastRechargeTime < call.nowMillis) {
      const EnergyRecharge::Rule rule = store.EnergyRule(*state);
      // Must be tested before the cost is subtracted. With a maximum of 10 and 10 held, a cost of
      // 3 restarts the clock and leaves 7; without the restart, the time spent at full would count
      // as recharge. At 8 of 10 the clock already runs and is kept, so the part of an interval
      // that has passed is not lost.
      if (rule.levelMaximum > 0 && balance->Value >= rule.levelMaximum) {
        balance->LastRechargeTime = call.nowMillis;
      }
    }
    balance->Value -= cost.Amount;
    balance->LastChangeTime = call.nowMillis;
  }

  // What EndMatch will hold the client's report against. It is copied out of the line-up, so later
  // changes to the stored line-ups do not alter what this match started with.
  HandedOutMatch match;
  match.matchId = info.matchId;
  match.matchType = info.matchType;
  for (const std::string& id : lineUp.Units) {
    // The set answers whether a unit started, the list keeps the slot order for seating. Inserting
    // first and testing the result keeps both to the same ids, each once, with empty slots left
    // out.
    if (!id.empty() && match.lineUpUnits.insert(id).second) match.lineUpOrder.push_back(id);
  }
  match.formationItemId = formationId;
  match.opponentFormation = opponent.opponentLineup.formation;
  // A league match uses its own line-up and not selectedLineUp, so it leaves the active index
  // alone.
  if (leagueLineUp == nullptr) state->lineUps.ActiveIndex = request.selectedLineUp;
  match.leagueId = leagueId;
  if (request.matchType == EMatchType::TOUR) {
    // CheckTourMatch has already parsed this same text and refused it if it was no tour stage.
    // EndMatch uses the stage to note a win.
    Server::Result<Server::TourFullId> stage =
        Server::ParseJsonText<Server::TourFullId>(request.matchExtraData);
    if (stage) match.tourStage = *stage;
  }
  // Copied before the save, so the started match is part of what is written; `info` itself is
  // still needed for the reply.
  state->matchInfo = info;
  // By now the payment, the match id and the active index are changed in memory, so a failed save
  // rereads the state to take them back.
  if (refused = store.Save(call, *state); !refused.Ok()) {
    PlayerState::Outcome reread;
    store.For(call, reread);
    return Reply::Refuse(refused.code, refused.reason);
  }
  // A new start replaces every match still open: only the latest may be ended.
  for (auto& [id, open] : state->matches) open.ended = true;
  // Inserted after the loop that ends the open matches; the other way round the new match would be
  // ended along with them.
  state->matches[info.matchId] = std::move(match);

  Server::StartMatchResponse reply;
  reply.matchInfo = std::move(info);
  return reply;
}

// The goals and line-ups come from the client, so they are checked against the match record before
// any result is booked. The statistics are the first thing changed, which is why refusals above
// them need no reread.
ServerReply<Server::EndMatchResponse> MatchFunctions::EndMatch(
    GameStateStore& store, const sdk::backend::CloudScriptContext& call,
    const Server::EndMatchRequest& request) {
  using Reply = ServerReply<Server::EndMatchResponse>;
  PlayerState::Outcome refused;
  PlayerGameState* state = store.For(call, refused);
  if (state == nullptr) return Reply::Refuse(refused.code, refused.reason);
  auto found = state->matches.find(request.matchId);
  if (found == state->matches.end()) {
    return Reply::Refuse(EErrorCodes::INVALID_MATCH_ID,
                         "match " + std::to_string(request.matchId) + " was not handed out");
  }
  HandedOutMatch& match = found->second;
  if (match.ended) {
    return Reply::Refuse(EErrorCodes::INVALID_MATCH_ID,
                         "match " + std::to_string(request.matchId) + " has ended");
  }
  // Both halves go through the same checks: goals, then units, then formation. The name for the
  // message is chosen by comparing addresses.
  for (const auto* half : {&request.firstTimeStats, &request.secondTimeStats}) {
    const char* name = half == &request.firstTimeStats ? "first half" : "second half";
    if (std::string bad = CheckHalf(name, *half); !bad.empty()) {
      return Reply::Refuse(EErrorCodes::INVALID_INPUT, bad);
    }
    // The counts further down rely on a repeated id being refused here: `stored`, `kept` and
    // `secondHalfUnits` are compared with the sizes of sets, which hold each id once.
    if (std::string bad = LineUpFunctions::CheckUnits(*state, half->playerLineUp.Units);
        !bad.empty()) {
      return Reply::Refuse(EErrorCodes::INVALID_PLAYER_LINEUP, std::string(name) + ": " + bad);
    }
    if (std::string bad = CheckFormation(*state, match, half->playerLineUp.Formation);
        !bad.empty()) {
      return Reply::Refuse(EErrorCodes::INVALID_PLAYER_LINEUP, std::string(name) + ": " + bad);
    }
  }
  // The first half is played by the line-up the match started with: as it was stored, or as the
  // formation seats it in its usable slots (a stored line-up with more units than those loses
  // the last ones, one with fewer is filled from the squad). The slots themselves may differ,
  // since the match info lists the units without them.
  std::shared_ptr<Formation> formation = store.FindFormation(match.formationItemId);
  // If the formation cannot be found in the catalog, the limit falls back to the largest side a
  // line-up may have.
  const size_t slots = formation ? formation->validPositionIndexes().size()
                                 : static_cast<size_t>(PlayerGameState::kLineUpMaxUnits);
  // The units the formation seats: in order, a card's second copy skipped, up to the slots.
  std::set<std::string> seated;
  std::set<std::string> cards;
  for (const std::string& id : match.lineUpOrder) {
    if (seated.size() == slots) break;
    const Server::InventoryUnit* owned = state->FindUnit(id);
    // A unit no longer owned or a second copy of a card takes up no slot. With two slots and the
    // order A1, A2, B1, where A1 and A2 are the same card, A1 and B1 are seated.
    if (owned == nullptr || !cards.insert(owned->itemId).second) continue;
    seated.insert(id);
  }
  std::set<std::string> firstHalf;
  size_t stored = 0;
  size_t kept = 0;
  for (const std::string& id : request.firstTimeStats.playerLineUp.Units) {
    if (id.empty()) continue;
    firstHalf.insert(id);
    if (match.lineUpUnits.contains(id)) ++stored;
    if (seated.contains(id)) ++kept;
  }
  // Together the two conditions mean the same set of units: all that started are there and no
  // others. Eleven units of which ten started fail.
  const bool asStored = stored == match.lineUpUnits.size() && firstHalf.size() == stored;
  // All seated units must be present, but free slots may hold others. With 9 seated and 11 slots,
  // those 9 plus two more units pass, while 8 of them plus three others do not.
  const bool asSeated = kept == seated.size() && firstHalf.size() <= slots;
  if (!asStored && !asSeated) {
    return Reply::Refuse(
        EErrorCodes::INVALID_PLAYER_LINEUP,
        "first half: not the line-up match " + std::to_string(match.matchId) + " started with");
  }
  // At half time units of the squad may come in for units of the first half, at most as many as
  // the substitutions allow, and the side keeps its number of units.
  std::set<std::string> broughtIn;
  size_t secondHalfUnits = 0;
  for (const std::string& id : request.secondTimeStats.playerLineUp.Units) {
    if (id.empty()) continue;
    ++secondHalfUnits;
    // Compared with the first half by id alone, so moving a unit to another slot is no
    // substitution. A, B, C followed by C, A, D brings in one unit, D.
    if (!firstHalf.contains(id)) broughtIn.insert(id);
  }
  // With equal numbers in both halves, the units brought in match those taken out one for one, so
  // counting the newcomers below is enough.
  if (secondHalfUnits != firstHalf.size()) {
    return Reply::Refuse(EErrorCodes::INVALID_PLAYER_LINEUP,
                         "second half: " + std::to_string(secondHalfUnits) +
                             " units, the first half had " + std::to_string(firstHalf.size()));
  }
  if (broughtIn.size() > static_cast<size_t>(kSubstitutions)) {
    return Reply::Refuse(EErrorCodes::INVALID_PLAYER_LINEUP,
                         std::to_string(broughtIn.size()) + " units brought in, " +
                             std::to_string(kSubstitutions) + " substitutions allowed");
  }

  const int32_t player = request.firstTimeStats.playerGoals + request.secondTimeStats.playerGoals;
  const int32_t opponent =
      request.firstTimeStats.opponentGoals + request.secondTimeStats.opponentGoals;
  const Server::EMatchResult result = player > opponent    ? Server::EMatchResult::VICTORY
                                      : player == opponent ? Server::EMatchResult::DRAW
                                                           : Server::EMatchResult::DEFEAT;
  Server::MatchStatistics& statistics = state->matchStatistics;
  if (result == Server::EMatchResult::VICTORY) ++statistics.victory;
  if (result == Server::EMatchResult::DRAW) ++statistics.draw;
  if (result == Server::EMatchResult::DEFEAT) ++statistics.defeat;
  // Summed from the three counts rather than raised by one, so the total always agrees with them.
  statistics.total = statistics.victory + statistics.draw + statistics.defeat;

  Server::EndMatchResponse reply;
  Server::UserProgression& progression = state->userProgression;
  // The result's numeric value is the index here and in the exhibition credits, so the order of
  // the enum and of both tables must stay in step.
  progression.currentXP += kXpByResult[static_cast<int>(result)];
  // One match can bring several levels: 250 points against a maximum of 100, then 120, leave 150
  // and then 30, two levels up. A maximum of 0 or less stops the loop, which would otherwise climb
  // without using points. At the top level points keep adding up past the maximum.
  while (progression.maxXP > 0 && progression.currentXP >= progression.maxXP &&
         progression.level < FormulasManager::UserMaxLevel()) {
    progression.currentXP -= progression.maxXP;
    ++progression.level;
    // Set before the loop tests again, as the remaining points have to be measured against the new
    // level.
    progression.maxXP = FormulasManager::UserMaxXp(progression.level);
    // What the level unlocks: kept in the player's state and reported with the match's end.
    for (Server::RewardInfo& reward : store.LevelUpRewards(progression.level)) {
      // Has to run before the reward is moved into the reply, because for a formation it rewrites
      // the data to name the player's instance.
      if (std::string bad = ApplyLevelUpReward(*state, store, call.backend, reward, call.nowMillis);
          !bad.empty()) {
        // Takes back the statistics, the experience and the rewards already applied, so the end is
        // booked as a whole or not at all.
        PlayerState::Outcome reread;
        store.For(call, reread);
        return Reply::Refuse(EErrorCodes::INVALID_TITLE_DATA, bad);
      }
      reply.levelupRewards.push_back(std::move(reward));
    }
  }

  if (match.matchType == EMatchType::LEAGUE) {
    EErrorCodes code = EErrorCodes::SUCCESS;
    // Checked again at the end because time has passed since the start, and the league may no
    // longer be playable.
    std::string bad = LeagueFunctions::CheckPlayable(*state, match.leagueId, call.nowMillis, code);
    if (bad.empty()) {
      bad = LeagueFunctions::EndLeagueMatch(*state, call.backend, match.leagueId, result,
                                            call.nowMillis, reply);
      // Set whether or not EndLeagueMatch succeeded; it is read only when `bad` is not empty.
      code = EErrorCodes::INVALID_TITLE_DATA;
    }
    if (!bad.empty()) {
      // The store still holds the state as it was: read it back before refusing.
      PlayerState::Outcome reread;
      store.For(call, reread);
      return Reply::Refuse(code, bad);
    }
  }
  if (match.matchType == EMatchType::TOUR) {
    // A stage won is kept as played; the reply carries the tours' state either way.
    if (match.tourStage && result == Server::EMatchResult::VICTORY) {
      const Server::TourFullId& stage = *match.tourStage;
      // Winning a stage again adds no second entry. Tour, difficulty and stage must all match for
      // it to count as already played.
      const bool known =
          std::any_of(state->toursState.playedStages.begin(), state->toursState.playedStages.end(),
                      [&](const Server::TourFullId& played) {
                        return played.id == stage.id && played.difficulty == stage.difficulty &&
                               played.stage == stage.stage;
                      });
      if (!known) state->toursState.playedStages.push_back(stage);
    }
    reply.matchExtraResult = Server::ToJsonText(state->toursState);
  }
  // The stored info describes the latest start, so it is marked ended only when it belongs to this
  // match.
  if (state->matchInfo.matchId == match.matchId) {
    state->matchInfo.matchStatus = Server::EMatchStatus::ENDED;
  }
  // The first match gives the first box: the title's first boxed gacha, held open as the
  // player's resume reward until it is ended, its first extra pull free. While another reward
  // is still open the box waits for a later match rather than replace it. The box is handed out
  // unopened: whatever picks the title's record holds, the player makes them.
  std::optional<Server::RewardInfo> firstBox;
  if (state->playerInitialized.shouldPlayFirstMatch &&
      state->resumeRewardInfo.type == Server::ERewardType::NONE) {
    // Cleared before the search, so the first match counts as played even if the title lists no
    // boxed gacha; firstBox then stays empty and the reply carries no box.
    state->playerInitialized.shouldPlayFirstMatch = false;
    for (const Server::RewardInfo& gacha : store.Gachas()) {
      if (gacha.type != Server::ERewardType::BOXED_GACHA) continue;
      auto box = gacha.ReadDataAs<Server::BoxedGachaInfo>();
      if (!box.Ok()) {
        PlayerState::Outcome reread;
        store.For(call, reread);
        return Reply::Refuse(EErrorCodes::INVALID_TITLE_DATA, "Title data: the first box");
      }
      Server::BoxedGachaInfo fresh = std::move(box).Value();
      fresh.awardedUnitsUIIndexes.clear();
      firstBox = gacha;
      firstBox->data = Server::ToJsonText(fresh);
      // The state and the reply get the same record, so the box the client is shown is the one it
      // can resume later.
      state->resumeRewardInfo = *firstBox;
      state->playerInitialized.shouldPickFirstBoxGacha = true;
      break;
    }
  }
  // An exhibition pays credits by result, kept with the rest of the match's end.
  std::optional<Server::Currency> credits;
  if (match.matchType == EMatchType::EXIBITION) {
    // Remembered beyond the grant because the reply lists the amount as a reward after the save.
    // Tour and league matches leave it empty.
    credits = Server::Currency{"CR", kExhibitionCreditsByResult[static_cast<int>(result)]};
    if (std::string bad = LeagueFunctions::Grant(*state, *credits, call.nowMillis); !bad.empty()) {
      PlayerState::Outcome reread;
      store.For(call, reread);
      return Reply::Refuse(EErrorCodes::INVALID_TITLE_DATA, bad);
    }
  }
  // One save covers everything booked above: statistics, level-ups, league or tour progress, box
  // and credits.
  if (refused = store.Save(call, *state); !refused.Ok()) {
    return Reply::Refuse(refused.code, refused.reason);
  }
  // Set only once the save has succeeded; from then on another report for this id is refused at
  // the top.
  match.ended = true;

  reply.matchType = match.matchType;
  reply.matchResult = result;
  Server::RewardInfo xp;
  xp.type = Server::ERewardType::USER_XP;
  // Reports the points of this match. They are already in the progression, which the reply carries
  // with the level-ups worked in, so its currentXP is what remained after them.
  xp.data = Server::ToJsonText(Server::UserXpRewardnfo{kXpByResult[static_cast<int>(result)]});
  reply.rewards.push_back(std::move(xp));
  if (credits) {
    Server::RewardInfo currency;
    currency.type = Server::ERewardType::CURRENCY;
    currency.data = Server::ToJsonText(*credits);
    reply.rewards.push_back(std::move(currency));
  }
  if (firstBox) reply.rewards.push_back(std::move(*firstBox));
  reply.userProgression = progression;
  reply.playerInitialized = state->playerInitialized;
  // The total already includes the match just ended.
  reply.showRateMyAppPopUp = RateMyAppFunctions::ShouldAsk(call, statistics.total);
  return reply;
}

}  // namespace zq
