// match_replay: replays a match from a JSON file and writes, as JSON, each unit's stats and
// power, both line-ups' row and field-area values and synergies, and both halves' plays, goals
// and generator state. Run with --help for the input and output shapes.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "frame/global/global_values.h"
#include "frame/logging/logger_util.h"
#include "frame/pool/object_pool.h"
#include "match/engine/balancing/formulas_manager.h"
#include "match/engine/catalog/catalog_match_data_source.h"
#include "match/engine/gameplay/uc_create_match_gameplay_info.h"
#include "match/engine/league/league_entity.h"
#include "match/engine/simulation/uc_match_runtime.h"
#include "match/engine/units/not_fits_requirements_unit.h"
#include "platform/routines/scheduler.h"
#include "records/balancing_records.h"
#include "records/match_records.h"
#include "records/startup_records.h"
#include "tests/tools/match_replay/probe.h"

namespace {

using nlohmann::json;
using namespace zq;

// Turns one JSON document into a played match and a JSON report of it. ReadInput checks the
// document, installs the balancing tables, loads catalog and squad into the data source, and fills
// the match info and the options. main then builds the line-ups, runs two halves on one shared
// random generator and writes the result. The readers return an error text, empty on success,
// which main passes to Fail. The scheduler must be current while the pooled use cases run, and the
// order of generator draws decides what each half sees.
constexpr const char* kHelp = R"(usage: match_replay [--probe] [INPUT.json | -] [-o OUTPUT.json]

Replays one match: builds both line-ups as the client does for a started match (the player's
line-up repaired for its formation, gaps filled from the squad), simulates the first half, advances
the generator by "drawsBetweenHalves" draws (what the match scene drew while showing the first
half), then simulates the second half with the opponent kicking off. Reads standard input when
INPUT is "-" or absent; writes standard output unless -o is given.

Input (JSON object):
  "balancing"       the ClientBalancing record of the initial data (unitsImprove, unitsRankUp,
                    unitsPromote, unitsSelling, unitsStats, unitsShared, userProgression,
                    boxedGacha, currency, squadShared), as the server sends it
  "catalog"         optional: the catalog record as the server sends it ({"units": [{"itemType",
                    "itemId", "customData": {"photoID", ..., "type", "BATK", ..., "appeal"}}],
                    "formations": [{"itemType", "itemId", "customData": {"name", "positions",
                    "synergies", "slotsOffset"}}]})
  "catalogUnits"    optional, added to the catalog: [{"id": "1001", "name", "surname", "type":
                    0-3 (GOALKEEPER, DEFENDER, MIDFIELDER, FORWARD), "BATK", "BDEF", "BPASS",
                    "SATK", "SDEF", "SPASS", "GATK", "GDEF", "GPASS", "XPMod", "appeal"}]
  "formations"      optional, added to the catalog: [{"id": "442", "positions": 24 characters,
                    '1' for a usable slot,
                    "synergies": [{"condition": {"type": 0, "balancingData": "<JSON text>"},
                                   "modifier": {"type": 0 | 1, "balancingData": "<JSON text>"}}]}]
                    condition 0: {"position", "metal", "stars"}; modifier 0: {"positionFrom",
                    "stats", "positionsTo"}; modifier 1: {"positionFrom", "stats", "areasTo"}
                    Every card and formation must be readable (a role outside 0-3, a repeated
                    id or a synergy that cannot be read is an error).
  "playerLineUp", "opponentLineUp"
                    {"formation": formation id, "units": 24 entries by slot, each
                    {"unitId", "instanceId", "level", "xp", "star", "frame", "metal"} (frame and
                    metal 1 bronze, 2 silver, 3 gold) or {} for an empty slot}; a card unknown
                    to the catalog fails the replay; stars outside 1-5, a level outside 1-10 x
                    stars or a frame or metal outside 1-3 are played as given
  "inventory"       optional: the inventory record as the server sends it ({"units":
                    [{"itemInstanceId", "itemType", "itemId", "customData": {"level", "xp",
                    "metal", "frame", "star"}}]}); its units are the squad
  "squad"           optional: unit records added to the squad; the player's line-up is repaired
                    from the squad, in that order
  "seed"            the match seed (unsigned 32-bit)
  "matchId"         optional integer (32-bit), default 0
  "ballControl"     optional: the side that kicks off, 0 player (default) or 1 opponent
  "drawsBeforeFirstHalf", "drawsBetweenHalves"
                    optional, default 0: generator draws the match scene made before the first
                    half and while showing the first half; each from 0 to 1000000
  "fieldArea"       optional: where both halves kick off, "DEFENSE", "MIDFIELD" (default) or
                    "ATTACK" (or 0-2); another area number (-1000 to 1000) kicks off outside
                    the three rows, where nothing is rolled (written back as the number)
  "turnCount"       optional: simulated turns per half, 0 to 1000, default 15
  "firstHalfPlays", "secondHalfPlays"
                    optional: the scripted plays put in front of each half, a list of
                    "Advance", "Steal" or "AfterGoal" (or 0-2), at most 1000 each
  "secondHalfPlayerLineUp"
                    optional: the player's line-up after the half-time substitutions (the shape
                    of "playerLineUp"), played as given in the second half; its units and values
                    are written as "playerSecondHalf"
  "league"          optional: a league match, its requirements {"minUnit": {"star", "metal"},
                    "maxUnit": {...}} (metal 1 bronze to 3 gold); the player's cards that do not
                    fit play as cards that read as zero everywhere, in both halves
  "lineUpAsGiven"   optional boolean: true plays the player's line-up exactly as given, without
                    the repair for its formation and the filling from the squad
A line-up has at most 24 entries. A value of the wrong type or out of range is an error.

Output (JSON object):
  "units"     {"player": [...], "opponent": [...]}: per occupied slot {"slot", "unitId",
              "instanceId", "level", "levelMax", "xp", "xpMax", "star", "frame", "metal",
              "base": {"attack", "defense", "pass"}, "total": {...} (with role bonuses and
              synergies), "basePower", "power"}
  "lineUps"   {"player": {...}, "opponent": {...}}: {"formation", "power", "rows":
              {"GOAL_KEEPER"...: {"attack", "defense", "pass"}}, "areas": {"DEFENSE",
              "MIDFIELD", "ATTACK"}, "synergies": [{"position", "metal", "stars", "isActive",
              "slotFrom", "slotTo", "isArea"}]}
  "halves"    two entries {"plays": [{"fieldArea", "ballControl", "goalScored"}],
              "playerGoals", "opponentGoals", "seed" (the generator's GetSeed() at the end),
              "drawsAtStart" (the generator's draws before the half: what the match scene logs
              at each half's start)}
  "result"    "VICTORY", "DRAW" or "DEFEAT"
On an input that cannot be read it writes {"error": "..."} and exits with status 1.
)";

// A missing key and a value that is not a number both read as 0, so a short card may leave out
// stats it does not need.
float F(const json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<float>() : 0.0f;
}

// A value of another type reads as empty text, so an id has to be written "1001" and not 1001.
std::string S(const json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The limits the replay accepts for what a started match can hold.
constexpr int64_t kMaxDraws = 1000000;
// Applies to a single half, so a replay can run up to twice as many turns.
constexpr int64_t kMaxTurns = 1000;
constexpr size_t kMaxScriptedPlays = 1000;
// Used for both signs: area numbers run from -1000 to 1000.
constexpr int64_t kMaxAreaNumber = 1000;

// What the replay takes beyond the match info.
struct ReplayOptions {
  // The draw counts are 64-bit because ReadInteger writes into an int64_t.
  int64_t drawsBeforeFirstHalf = 0;
  int64_t drawsBetweenHalves = 0;
  EFieldAreas fieldArea = EFieldAreas::MIDFIELD;
  // The game's own number of plays per half stands when the input has no "turnCount".
  int32_t turnCount = GlobalValues::Gameplay::NUMBER_OF_PLAYS_PER_TIME;
  std::vector<MatchPlays::PlayTypes> firstHalfPlays;
  std::vector<MatchPlays::PlayTypes> secondHalfPlays;
  // When true, it covers the opponent's line-up as well as the player's.
  bool lineUpAsGiven = false;
  // The player's line-up after the half-time substitutions, when given.
  std::optional<Server::PopulatedLineUp> secondHalfPlayerLineUp;
  // A league match: the requirements the player's cards must fit.
  std::optional<Server::LeagueRequirements> league;
};

// An optional integer from min to max: absent keeps out; any other type or value is an error.
std::string ReadInteger(const json& j, const char* key, int64_t min, int64_t max, int64_t& out) {
  // The caller puts the default in out beforehand, so returning without touching it is how a
  // default survives.
  auto it = j.find(key);
  if (it == j.end()) return std::string();
  // The parser stores integers without a minus sign as unsigned, and these are compared as
  // unsigned so that a huge one cannot wrap to a negative number. That branch does not look at
  // min, so min must be zero or below and max must not be negative, as in the calls here. 15.0 is
  // a floating-point number and is refused.
  bool fits = it->is_number_integer() &&
              (it->is_number_unsigned() ? it->get<uint64_t>() <= static_cast<uint64_t>(max)
                                        : it->get<int64_t>() >= min && it->get<int64_t>() <= max);
  if (!fits) {
    return std::string(key) + ": expected an integer from " + std::to_string(min) + " to " +
           std::to_string(max);
  }
  // Reached after the range test, so a refused value leaves out unchanged.
  out = it->get<int64_t>();
  return std::string();
}

// A name of `names` or its index; -1 when neither.
int NameOrIndex(const json& v, std::initializer_list<const char*> names) {
  int i = 0;
  for (const char* n : names) {
    // The type is tested before the read because get throws on a mismatch. Names must match
    // exactly, including case.
    if ((v.is_string() && v.get<std::string>() == n) ||
        (v.is_number_integer() && v.get<int64_t>() == i)) {
      return i;
    }
    // The index moves with the list, and callers cast it to an enum, so the names must be listed
    // in the order of the enum's values. In the list "Advance", "Steal", "AfterGoal", both "Steal"
    // and 1 give 1.
    ++i;
  }
  return -1;
}

// Adds the plays to out in input order and stops at the first entry it cannot read. An absent key
// leaves the list empty, which means no scripted plays for that half.
std::string ReadPlays(const json& j, const char* key, std::vector<MatchPlays::PlayTypes>& out) {
  auto it = j.find(key);
  if (it == j.end()) return std::string();
  // The length is checked before any entry is read: 1000 plays pass, 1001 are refused.
  if (!it->is_array() || it->size() > kMaxScriptedPlays) {
    return std::string(key) + ": expected a list of at most " + std::to_string(kMaxScriptedPlays) +
           " plays";
  }
  for (const json& v : *it) {
    int type = NameOrIndex(v, {"Advance", "Steal", "AfterGoal"});
    if (type < 0) return std::string(key) + ": expected \"Advance\", \"Steal\" or \"AfterGoal\"";
    out.push_back(static_cast<MatchPlays::PlayTypes>(type));
  }
  return std::string();
}

// Reads the plain settings; the league and the second-half line-up also end up in the options but
// are filled in by ReadInput. The first error ends the reading, and options may then be partly
// filled.
std::string ReadOptions(const json& in, ReplayOptions& options) {
  std::string e;
  // The assignments sit inside the condition so that || stops at the first failure and e still
  // holds that failure's text.
  if (!(e = ReadInteger(in, "drawsBeforeFirstHalf", 0, kMaxDraws, options.drawsBeforeFirstHalf))
           .empty() ||
      !(e = ReadInteger(in, "drawsBetweenHalves", 0, kMaxDraws, options.drawsBetweenHalves))
           .empty()) {
    return e;
  }
  // Goes through a 64-bit copy that starts at the default, so an absent key writes the default
  // back. The limit of 1000 makes the narrowing below lossless.
  int64_t turns = options.turnCount;
  if (!(e = ReadInteger(in, "turnCount", 0, kMaxTurns, turns)).empty()) return e;
  options.turnCount = static_cast<int32_t>(turns);
  if (auto it = in.find("fieldArea"); it != in.end()) {
    // A result of -1 means that nothing matched, not area -1, which is why the number is read
    // again from the input below.
    int area = NameOrIndex(*it, {"DEFENSE", "MIDFIELD", "ATTACK"});
    // Any other area number is a kick-off outside the three rows: the simulation rolls nothing.
    if (area < 0 && it->is_number_integer() && it->get<int64_t>() >= -kMaxAreaNumber &&
        it->get<int64_t>() <= kMaxAreaNumber) {
      // For example, 7 matches no index and is kept as 7, while the text "Wing" is not an integer
      // and goes to the error.
      area = static_cast<int>(it->get<int64_t>());
    } else if (area < 0) {
      return "fieldArea: expected \"DEFENSE\", \"MIDFIELD\", \"ATTACK\" or an area number from " +
             std::to_string(-kMaxAreaNumber) + " to " + std::to_string(kMaxAreaNumber);
    }
    // The enum may now hold a number that has no named area; HalfJson has a case for writing such
    // an area.
    options.fieldArea = static_cast<EFieldAreas>(area);
  }
  // Both lists are read before the simulation starts, so a mistake in the second half's list is
  // reported without playing the first.
  if (!(e = ReadPlays(in, "firstHalfPlays", options.firstHalfPlays)).empty() ||
      !(e = ReadPlays(in, "secondHalfPlays", options.secondHalfPlays)).empty()) {
    return e;
  }
  if (auto it = in.find("lineUpAsGiven"); it != in.end()) {
    // No conversion from numbers: 0 and 1 are refused.
    if (!it->is_boolean()) return "lineUpAsGiven: expected true or false";
    options.lineUpAsGiven = it->get<bool>();
  }
  return std::string();
}

// A floating-point value counts as absent: 2.0 gives the fallback, 2 gives 2.
int I(const json& j, const char* key, int fallback = 0) {
  auto it = j.find(key);
  return it != j.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

json Triple(float attack, float defense, float pass) {
  return json{{"attack", attack}, {"defense", defense}, {"pass", pass}};
}

// Lists the occupied slots in ascending order. As empty slots are skipped, the position in the
// array is not the slot, and a reader must use "slot": cards in slots 0 and 5 become entries 0 and
// 1.
json UnitsJson(const LineUp& lineUp) {
  json out = json::array();
  for (int slot = 0; slot < GlobalValues::Formation::FORMATION_SIZE; ++slot) {
    auto u = lineUp.GetUnitAtPosition(slot);
    if (u == nullptr) continue;
    out.push_back({{"slot", slot},
                   {"unitId", u->id},
                   {"instanceId", u->instanceId},
                   {"level", u->level},
                   {"levelMax", u->levelMax},
                   {"xp", u->xp},
                   {"xpMax", u->xpMax},
                   {"star", u->star},
                   {"frame", static_cast<int>(u->frame)},
                   {"metal", static_cast<int>(u->metal)},
                   {"base",
                    {{"attack", u->GetStatBaseValue(EStatType::ATTACK)},
                     {"defense", u->GetStatBaseValue(EStatType::DEFENSE)},
                     {"pass", u->GetStatBaseValue(EStatType::PASS)}}},
                   {"total",
                    {{"attack", u->GetAreaStat(EStatType::ATTACK)},
                     {"defense", u->GetAreaStat(EStatType::DEFENSE)},
                     {"pass", u->GetAreaStat(EStatType::PASS)}}},
                   {"basePower", u->GetBasePower()},
                   {"power", u->GetTotalPower()}});
  }
  return out;
}

// Reports the line-up as last evaluated, so it has to run after the league and its replacements
// are applied. The formation is read without a null test and must be set.
json LineUpJson(const LineUp& lineUp) {
  // Rows and areas are objects keyed by name, and this JSON type sorts its keys, so the text shows
  // them alphabetically and not in loop order.
  json rows = json::object();
  for (ERowAreas row : GlobalValues::Formation::kAllRows) {
    const ZoneValues& z = lineUp.RowAreaValues(row);
    rows[GlobalValues::Formation::ToString(row)] =
        Triple(z.attack.totalValue(), z.defense.totalValue(), z.pass.totalValue());
  }
  json areas = json::object();
  for (EFieldAreas area : {EFieldAreas::DEFENSE, EFieldAreas::MIDFIELD, EFieldAreas::ATTACK}) {
    const ZoneValues& z = lineUp.FieldAreaValues(area);
    areas[GlobalValues::Formation::ToString(area)] =
        Triple(z.attack.totalValue(), z.defense.totalValue(), z.pass.totalValue());
  }
  // An array keeps the order in which the line-up returns its synergies.
  json synergies = json::array();
  for (const SynergyFeedbackData& d : lineUp.GetSynergyFeedbackData()) {
    synergies.push_back({{"position", d.condition.position},
                         {"metal", static_cast<int>(d.condition.metal)},
                         {"stars", d.condition.stars},
                         {"isActive", d.condition.isActive},
                         {"slotFrom", d.modifier.slotFrom},
                         {"slotTo", d.modifier.slotTo},
                         {"isArea", d.modifier.isArea}});
  }
  return {{"formation", lineUp.formation()->id},
          {"power", lineUp.GetTotalPower()},
          {"rows", rows},
          {"areas", areas},
          {"synergies", synergies}};
}

json HalfJson(const MatchTimeOutput& half, uint64_t drawsAtStart) {
  json plays = json::array();
  for (const PlayData& p : half.playList) {
    // The name "?" marks an area outside the three rows; such an area is written as its number, so
    // a kick-off at 7 appears as 7.
    const std::string name = GlobalValues::Formation::ToString(p.fieldArea);
    const json area = name != "?" ? json(name) : json(static_cast<int>(p.fieldArea));
    plays.push_back({{"fieldArea", area},
                     {"ballControl", ToString(p.ballControl)},
                     {"goalScored", ToString(p.goalScored)}});
  }
  // The draw count is passed in because the generator has moved on by the time the report is
  // built.
  return {{"plays", plays},
          {"playerGoals", half.CountPlayerGoals()},
          {"opponentGoals", half.CountOpponentGoals()},
          {"seed", half.randomSeed},
          {"drawsAtStart", drawsAtStart}};
}

// A league line-up: the league attached, and every card that does not fit its requirements
// played as a card that reads as zero everywhere; the line-up is evaluated again.
void ApplyLeague(LineUp& lineUp, const Server::LeagueRequirements& requirements) {
  auto league = std::make_shared<LeagueEntity>(
      LeagueEntity::UnitBound{requirements.minUnit.star,
                              static_cast<Rarity>(requirements.minUnit.metal)},
      LeagueEntity::UnitBound{requirements.maxUnit.star,
                              static_cast<Rarity>(requirements.maxUnit.metal)});
  // Attached before any card is set, since SetUnit evaluates the line-up and that evaluation has
  // to see the league.
  lineUp.SetLeagueEntity(league);
  // A copy, so the loop goes on reading the original cards while SetUnit changes the line-up.
  const LineUp::Units units = lineUp.GetUnits();
  // Remembers the first occupied slot, for the case where every card fits and one has to be set
  // again. It stays -1 for an empty line-up, which then needs no evaluation.
  int occupied = -1;
  bool changed = false;
  for (size_t slot = 0; slot < units.size(); ++slot) {
    const std::shared_ptr<Unit>& unit = units[slot];
    if (unit == nullptr) continue;
    if (occupied < 0) occupied = static_cast<int>(slot);
    if (!league->UnitFitsRequirements(*unit)) {
      lineUp.SetUnit(unit->GetNotFitsRequirementsUnit(), static_cast<int>(slot));
      changed = true;
    }
  }
  // Setting a card again evaluates the line-up with its league when no card was replaced.
  if (!changed && occupied >= 0) lineUp.SetUnit(units[static_cast<size_t>(occupied)], occupied);
}

// The first error line written while `load` runs; "" when none.
template <class F>
std::string FirstError(F load) {
  // The loaders report some problems through the error log and not by a return value, so this
  // listens to the log while they run.
  std::vector<std::string> errors;
  auto collect = LoggerUtil::OnError.Add(
      [&errors](LoggerTags, const std::string& text) { errors.push_back(text); });
  load();
  // The handler refers to the local list above, so it must be gone before this function returns.
  LoggerUtil::OnError.Remove(collect);
  // Later errors are dropped; the first one is enough to refuse the input.
  return errors.empty() ? std::string() : errors.front();
}

// The short card form of "catalogUnits" as a catalog record.
Server::CatalogUnit ShortCatalogUnit(const json& c) {
  Server::CatalogUnit record;
  record.itemType = "Unit";
  record.itemId = S(c, "id");
  Server::CatalogUnitCustomData& d = record.customData;
  d.name = S(c, "name");
  d.surname = S(c, "surname");
  // A missing type reads as 0, a goalkeeper. A number outside 0-3 is passed on as it is, and the
  // loading of the catalog has to report it.
  d.type = static_cast<Server::EUnitType>(I(c, "type"));
  d.BATK = F(c, "BATK");
  d.BDEF = F(c, "BDEF");
  d.BPASS = F(c, "BPASS");
  d.SATK = F(c, "SATK");
  d.SDEF = F(c, "SDEF");
  d.SPASS = F(c, "SPASS");
  d.GATK = F(c, "GATK");
  d.GDEF = F(c, "GDEF");
  d.GPASS = F(c, "GPASS");
  d.XPMod = F(c, "XPMod");
  // Appeal is the one number here whose default is 1 and not 0.
  d.appeal = I(c, "appeal", 1);
  return record;
}

// The short form of "formations" as a catalog record.
Server::CatalogFormation ShortFormation(const json& f) {
  // Builds just the fields a replay needs: a missing id or positions text stays empty and is left
  // for the catalog loading to judge.
  Server::CatalogFormation record;
  record.itemType = "Formation";
  record.itemId = S(f, "id");
  record.customData.positions = S(f, "positions");
  for (const json& s : f.value("synergies", json::array())) {
    // A synergy without a condition or modifier gets an empty object, which reads as type 0 with
    // empty balancing text.
    json condition = s.value("condition", json::object());
    json modifier = s.value("modifier", json::object());
    Server::Synergy synergy;
    synergy.condition.type = static_cast<Server::ESynergyConditionType>(I(condition, "type"));
    // Expects JSON wrapped in a text, as in "{\"stars\": 3}"; a nested object is not a string and
    // would read as empty.
    synergy.condition.balancingData = S(condition, "balancingData");
    synergy.modifier.type = static_cast<Server::ESynergyModifierType>(I(modifier, "type"));
    synergy.modifier.balancingData = S(modifier, "balancingData");
    record.customData.synergies.push_back(std::move(synergy));
  }
  return record;
}

// Reads the input into the formulas and the source; an error text when it cannot.
std::string ReadInput(const json& in, CatalogMatchDataSource& source, Server::MatchInfo& info,
                      ReplayOptions& options) {
  if (!in.is_object()) return "the input is not a JSON object";
  if (std::string e = ReadOptions(in, options); !e.empty()) return e;
  Server::ClientBalancing balancing;
  // A missing "balancing" is handed on as an empty object, so the same conversion and table check
  // decide whether it is enough.
  if (auto r = Server::FromJson(in.value("balancing", json::object()), balancing); !r.Ok()) {
    return "balancing: " + r.ToString();
  }
  // Tables are checked before they are installed, so a set that is too short does not reach the
  // formulas.
  if (std::string shortTable = FormulasManager::CheckTables(balancing); !shortTable.empty()) {
    return "balancing: table too short: " + shortTable;
  }
  FormulasManager::SetTables(balancing);

  // Starts empty, and the short forms are appended to the same record, so full and short entries
  // go through one load and can refer to the same set of ids.
  Server::SmallCatalog catalog;
  if (auto it = in.find("catalog"); it != in.end()) {
    if (auto r = Server::FromJson(*it, catalog); !r.Ok()) return "catalog: " + r.ToString();
  }
  for (const json& c : in.value("catalogUnits", json::array())) {
    if (!c.is_object()) return "catalogUnits: an entry is not an object";
    catalog.units.push_back(ShortCatalogUnit(c));
  }
  for (const json& f : in.value("formations", json::array())) {
    if (!f.is_object()) return "formations: an entry is not an object";
    catalog.formations.push_back(ShortFormation(f));
  }
  // Every card and formation must load: a replay with a skipped item is not the match asked for.
  if (std::string e = FirstError([&] { source.LoadCatalog(catalog); }); !e.empty()) {
    return "catalog: " + e;
  }

  // Both sides pass the same checks; a side missing from the input is converted from an empty
  // object.
  for (const char* side : {"playerLineUp", "opponentLineUp"}) {
    Server::PopulatedLineUp lineUp;
    if (auto r = Server::FromJson(in.value(side, json::object()), lineUp); !r.Ok()) {
      return std::string(side) + ": " + r.ToString();
    }
    // More entries than slots are refused, so 25 fail for 24 slots; a shorter list passes this
    // test.
    if (lineUp.units.size() > static_cast<size_t>(GlobalValues::Formation::FORMATION_SIZE)) {
      return std::string(side) + ": " + std::to_string(lineUp.units.size()) +
             " entries for a line-up of " +
             std::to_string(GlobalValues::Formation::FORMATION_SIZE) + " slots";
    }
    (std::strcmp(side, "playerLineUp") == 0 ? info.playerLineUp : info.opponentLineUp) = lineUp;
  }
  if (auto it = in.find("league"); it != in.end()) {
    Server::LeagueRequirements requirements;
    if (!it->is_object()) return "league: expected {\"minUnit\", \"maxUnit\"}";
    if (auto r = Server::FromJson(*it, requirements); !r.Ok()) return "league: " + r.ToString();
    // Set when the key is present, and main takes a filled value as the sign of a league match.
    options.league = requirements;
  }
  if (auto it = in.find("secondHalfPlayerLineUp"); it != in.end()) {
    Server::PopulatedLineUp lineUp;
    if (auto r = Server::FromJson(*it, lineUp); !r.Ok()) {
      return "secondHalfPlayerLineUp: " + r.ToString();
    }
    if (lineUp.units.size() > static_cast<size_t>(GlobalValues::Formation::FORMATION_SIZE)) {
      return "secondHalfPlayerLineUp: " + std::to_string(lineUp.units.size()) +
             " entries for a line-up of " +
             std::to_string(GlobalValues::Formation::FORMATION_SIZE) + " slots";
    }
    // Kept in the options and not in the match info, because it takes over from the player's first
    // line-up between the halves.
    options.secondHalfPlayerLineUp = lineUp;
  }
  // Order matters here: inventory units come first and the "squad" records after them, and the
  // repair of the line-up picks from the list in that order.
  IMatchDataSource::Units squad;
  if (auto it = in.find("inventory"); it != in.end()) {
    Server::SmallInventory inventory;
    if (auto r = Server::FromJson(*it, inventory); !r.Ok()) return "inventory: " + r.ToString();
    // An inventory item that cannot be loaded shows up as a logged error, so the log is checked
    // before the squad is read back.
    if (std::string e = FirstError([&] { source.LoadSquad(inventory); }); !e.empty()) {
      return "inventory: " + e;
    }
    if (ZqError e = source.GetSquad(squad); !e.IsSuccess()) return "inventory: " + e.ToString();
  }
  std::vector<Server::Unit> squadRecords;
  for (const json& u : in.value("squad", json::array())) {
    Server::Unit record;
    if (auto r = Server::FromJson(u, record); !r.Ok()) return "squad: " + r.ToString();
    squadRecords.push_back(record);
  }
  auto squadUnits = source.GetUnits(squadRecords);
  // Appends to the inventory's units. The scheduler is not ticked before SetSquad, so the units
  // must arrive without waiting for a frame.
  squadUnits->OnSuccess([&squad](const IMatchDataSource::Units& units) {
    squad.insert(squad.end(), units.begin(), units.end());
  });
  if (squadUnits->State() == IBasePromise::EPromiseState::Failed)
    return "squad: " + squadUnits->Error().ToString();
  source.SetSquad(squad);
  auto seed = in.find("seed");
  // Unlike the other numbers, the seed has no default. Negative and fractional values are refused,
  // 4294967295 is the highest accepted and 4294967296 fails.
  if (seed == in.end() || !seed->is_number_unsigned() || seed->get<uint64_t>() > 0xFFFFFFFFull) {
    return "seed: expected an unsigned 32-bit integer";
  }
  info.matchSeed = seed->get<uint32_t>();
  int64_t matchId = 0;
  // The 64-bit local is needed by ReadInteger; the limits are those of a 32-bit integer, so the
  // cast below keeps the value.
  if (std::string e = ReadInteger(in, "matchId", INT32_MIN, INT32_MAX, matchId); !e.empty()) {
    return e;
  }
  info.matchId = static_cast<int32_t>(matchId);
  int64_t kickOff = 0;
  if (std::string e = ReadInteger(in, "ballControl", 0, 1, kickOff); !e.empty()) return e;
  // ReadInteger let through 0 or 1, the player or the opponent.
  info.ballControl = static_cast<EPlayerType>(kickOff);
  // The type is fixed whatever the input says; a league match is told apart by options.league.
  info.matchType = Server::EMatchType::EXIBITION;
  return std::string();
}

// Writes to the same stream as a normal result, so whoever reads the output file finds the error
// there. The return value serves as the exit status.
int Fail(std::ostream& out, const std::string& message) {
  out << json{{"error", message}}.dump(2) << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  // "-" stands for standard input, and so does giving no path. When several paths are given, the
  // last one counts.
  std::string inputPath = "-";
  std::string outputPath;
  bool probe = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::fputs(kHelp, stdout);
      std::fputs(zq::probe::Help().c_str(), stdout);
      return 0;
    }
    if (a == "--probe") {
      probe = true;
      continue;
    }
    if (a == "-o" && i + 1 < argc) {
      outputPath = argv[++i];
    } else {
      inputPath = a;
    }
  }
  std::ofstream file;
  // Opened before the input is read, so that errors about the input can be written to it as well.
  if (!outputPath.empty()) file.open(outputPath);
  std::ostream& out = outputPath.empty() ? std::cout : file;

  std::stringstream text;
  if (inputPath == "-") {
    text << std::cin.rdbuf();
  } else {
    std::ifstream in(inputPath);
    if (!in) return Fail(out, "cannot open " + inputPath);
    text << in.rdbuf();
  }
  // Parsing without exceptions turns bad text into a discarded value, tested on the next line.
  json input = json::parse(text.str(), nullptr, false);
  if (input.is_discarded()) return Fail(out, "the input is not valid JSON");
  // Probe mode takes the same parsed document but leaves before the scheduler, the data source and
  // the match are set up.
  if (probe) return zq::probe::Run(input, out);

  // Pooled use cases settle and go back to the pool on the routine scheduler.
  routines::Scheduler scheduler;
  // The scheduler is a local of main, so the current pointer is reset on every way out from here
  // on; otherwise it would point at a destroyed object.
  routines::Scheduler::SetCurrent(&scheduler);
  // Goes to standard error so that the message does not mix with JSON on standard output.
  LineUp::SetInvalidLineUpHandler([](const ZqError& e) { std::cerr << e.ToString() << "\n"; });

  // Shared, because the use cases below are handed the same source that ReadInput fills.
  auto source = std::make_shared<CatalogMatchDataSource>();
  Server::MatchInfo info;
  ReplayOptions options;
  if (std::string error = ReadInput(input, *source, info, options); !error.empty()) {
    routines::Scheduler::SetCurrent(nullptr);
    return Fail(out, error);
  }

  // A line-up built as given, without the repair for its formation or the filling from the
  // squad: nothing else of the gameplay info's construction runs for it.
  auto buildAsGiven = [&source](const Server::PopulatedLineUp& lineUp, std::string& error) {
    // The callbacks below write into these locals by reference, so they have to run before the
    // lambda returns.
    std::shared_ptr<LineUp> given;
    std::optional<ZqError> failure;
    auto lineUpCase = ObjectPool::Get<UC_CreateMatchLineUp>();
    lineUpCase->SetDataSource(source);
    lineUpCase->Create(lineUp)
        .OnSuccess([&given](const std::shared_ptr<LineUp>& l) { given = l; })
        .OnFail([&failure](const ZqError& e) { failure = e; });
    // The error is set when there is no line-up, with a general text for the case where no failure
    // was reported either.
    if (given == nullptr) error = failure ? failure->ToString() : std::string("cannot be built");
    return given;
  };

  std::shared_ptr<MatchGameplayInfo> gameplay;
  std::optional<ZqError> failure;
  if (options.lineUpAsGiven) {
    // Fills by hand the inputs the simulation needs. Each line-up is checked as soon as it is
    // built, so the error names the side at fault.
    gameplay = std::make_shared<MatchGameplayInfo>();
    std::string error;
    MatchInput& given = gameplay->MatchInput;
    given.playerLineUp = buildAsGiven(info.playerLineUp, error);
    if (given.playerLineUp == nullptr) {
      routines::Scheduler::SetCurrent(nullptr);
      return Fail(out, "playerLineUp: " + error);
    }
    given.opponentLineUp = buildAsGiven(info.opponentLineUp, error);
    if (given.opponentLineUp == nullptr) {
      routines::Scheduler::SetCurrent(nullptr);
      return Fail(out, "opponentLineUp: " + error);
    }
    // One generator serves both halves. It is seeded once here, and the second half continues from
    // wherever the first left it.
    given.random = std::make_shared<FGRandom>(info.matchSeed);
    given.matchSeed = info.matchSeed;
    given.matchId = info.matchId;
    given.initialState.ballControl = info.ballControl;
  } else {
    // The usual way: the use case builds the match info with the squad available for repairs, and
    // hands back the result or a failure.
    auto useCase = ObjectPool::Get<UC_CreateMatchGameplayInfo>();
    useCase->SetDataSource(source);
    useCase->CreateMatchGamePlayInfo(info)
        .OnSuccess([&gameplay](const std::shared_ptr<MatchGameplayInfo>& g) { gameplay = g; })
        .OnFail([&failure](const ZqError& e) { failure = e; });
  }
  // Covers a reported failure as well as a use case that delivered nothing.
  if (gameplay == nullptr) {
    routines::Scheduler::SetCurrent(nullptr);
    return Fail(out, failure ? failure->ToString() : "the match could not be built");
  }

  MatchInput& match = gameplay->MatchInput;
  // The league applies to the player's cards; the opponent's line-up is left as built.
  if (options.league) ApplyLeague(*match.playerLineUp, *options.league);
  // Turn count and kick-off area are set here for both ways of building the match.
  match.turnCount = options.turnCount;
  match.initialState.fieldArea = options.fieldArea;
  // Both scripts are created before the first draw, so a list that cannot be played fails before
  // any simulation.
  std::optional<PredefinedMatchPlays> scripts[2];
  for (int half = 0; half < 2; ++half) {
    PlayData kickOff = match.initialState;
    // The opponent kicks off the second half whatever "ballControl" says; that setting decides the
    // first half alone.
    if (half == 1) kickOff.ballControl = EPlayerType::OPPONENT;
    std::string error;
    // The script starts from this half's kick-off, so a refusal can depend on the kick-off as well
    // as on the list.
    scripts[half] = PredefinedMatchPlays::Create(
        kickOff, half == 0 ? options.firstHalfPlays : options.secondHalfPlays, &error);
    if (!scripts[half].has_value()) {
      routines::Scheduler::SetCurrent(nullptr);
      return Fail(out, (half == 0 ? "firstHalfPlays: " : "secondHalfPlays: ") + error);
    }
  }
  // The values are thrown away; what matters is that the generator moves on. One draw more or less
  // shifts every later roll.
  for (int64_t i = 0; i < options.drawsBeforeFirstHalf; ++i) match.random->NextUInt();
  // Taken after the discarded draws, so they are part of the count.
  const uint64_t firstHalfStart = match.random->DrawCount();
  // Runs before the draws between halves, because the half itself draws from the same generator.
  // Swapping the two steps would give the first half different numbers.
  auto first = ObjectPool::Get<UC_MatchRuntime>()->RunMatch(match, *scripts[0]);
  for (int64_t i = 0; i < options.drawsBetweenHalves; ++i) match.random->NextUInt();
  const uint64_t secondHalfStart = match.random->DrawCount();
  // Brings the match input in line with the kick-off that the second script was created with.
  match.initialState.ballControl = EPlayerType::OPPONENT;
  // Holds on to the first-half line-up, since match.playerLineUp may be replaced below and the
  // report still has to describe the original under "player".
  std::shared_ptr<LineUp> firstHalfPlayer = match.playerLineUp;
  if (options.secondHalfPlayerLineUp) {
    // The scene plays the second half with the line-up the substitutions left, as it stands.
    std::string error;
    match.playerLineUp = buildAsGiven(*options.secondHalfPlayerLineUp, error);
    // The first half has been played by now, but a failure here still gives just the error and no
    // partial result.
    if (match.playerLineUp == nullptr) {
      routines::Scheduler::SetCurrent(nullptr);
      return Fail(out, "secondHalfPlayerLineUp: " + error);
    }
    // The substituted line-up is newly built and has no league yet, so the same requirements are
    // applied again.
    if (options.league) ApplyLeague(*match.playerLineUp, *options.league);
  }
  auto second = ObjectPool::Get<UC_MatchRuntime>()->RunMatch(match, *scripts[1]);
  MatchResult result(first, second);
  // The outcome is judged on both halves together: 0-1 and then 2-0 makes 2-1, "VICTORY", although
  // the first half was lost.
  int playerGoals = first->CountPlayerGoals() + second->CountPlayerGoals();
  int opponentGoals = first->CountOpponentGoals() + second->CountOpponentGoals();
  const char* outcome =
      playerGoals > opponentGoals ? "VICTORY" : (playerGoals == opponentGoals ? "DRAW" : "DEFEAT");

  json output = {
      {"units",
       {{"player", UnitsJson(*firstHalfPlayer)}, {"opponent", UnitsJson(*match.opponentLineUp)}}},
      {"lineUps",
       {{"player", LineUpJson(*firstHalfPlayer)}, {"opponent", LineUpJson(*match.opponentLineUp)}}},
      {"halves",
       json::array({HalfJson(*first, firstHalfStart), HalfJson(*second, secondHalfStart)})},
      {"result", outcome}};
  // The extra keys appear when a second-half line-up was given; otherwise "player" describes both
  // halves.
  if (options.secondHalfPlayerLineUp) {
    output["units"]["playerSecondHalf"] = UnitsJson(*match.playerLineUp);
    output["lineUps"]["playerSecondHalf"] = LineUpJson(*match.playerLineUp);
  }
  out << output.dump(2) << "\n";
  // Ten frames of a sixtieth of a second let the pooled use cases settle and return to the pool.
  // This must come before the scheduler is detached and the pool cleared.
  for (int i = 0; i < 10; ++i) scheduler.Tick(1 / 60.f, 1 / 60.f);
  routines::Scheduler::SetCurrent(nullptr);
  ObjectPool::Clear();
  return 0;
}
