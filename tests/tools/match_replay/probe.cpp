/*
 * Runs a JSON list of named calls against the match formulas, the formation grid helpers, unit
 * methods and a random generator, and writes the answers as one JSON document. Run looks up each
 * call's name in the table from Operations, wraps its argument list in Args and hands both Args
 * and the shared FGRandom to the matching entry. Args turns JSON into typed values and records a
 * problem in its error text instead of throwing it; Run reads that text after the entry returns,
 * so an entry may go on with default values. The tables must be set in FormulasManager before the
 * calls that depend on them, and the generator lives through the whole run, so the order of calls
 * matters. Help prints the same table, which keeps the listed names equal to the accepted ones.
 */
#include "tests/tools/match_replay/probe.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "frame/global/global_values.h"
#include "match/engine/balancing/formulas_manager.h"
#include "match/engine/random/fg_random.h"
#include "match/engine/units/not_fits_requirements_unit.h"
#include "match/engine/units/unit.h"
#include "records/balancing_records.h"

namespace zq::probe {

namespace {

using nlohmann::json;
using F = GlobalValues::Formation;

// The arguments of one call; the first problem is kept in error and later reads give defaults.
class Args {
 public:
  // Keeps a reference and copies nothing, so the list passed in must outlive this object.
  explicit Args(const json& list) : list_(list) {}

  // Empty means no problem so far. It is public because entries clear it after testing for an
  // optional argument, or set it for checks of their own, and Run turns any text left here into a
  // failed call.
  std::string error;

  // Every typed reader goes through here, so once error is set they all return their defaults. A
  // JSON null in the list counts as present; the typed reader then rejects it by type. Positions
  // are counted from 0 but reported from 1: a missing i = 0 is "argument 1".
  const json* At(size_t i, const char* what) {
    if (!error.empty()) return nullptr;
    if (!list_.is_array() || i >= list_.size()) {
      error = "argument " + std::to_string(i + 1) + " (" + what + ") is missing";
      return nullptr;
    }
    return &list_[i];
  }
  // Returns 0 on failure, which may also be a valid value, so only error tells the two apart. A
  // number written as 3.0 is a float in the JSON library and is refused.
  int64_t Integer(size_t i, const char* what, int64_t min = INT32_MIN, int64_t max = INT32_MAX) {
    const json* v = At(i, what);
    if (v == nullptr) return 0;
    // The library stores a non-negative literal as unsigned, so that case is compared as uint64_t;
    // converting a huge value to int64_t first could wrap it into range. That branch does not look
    // at min, which is enough while min is zero or less and max is not negative, as in the calls
    // here. With the defaults 2147483648 is refused; -1 takes the signed branch and fails when min
    // is 0.
    bool fits = v->is_number_integer() &&
                (v->is_number_unsigned() ? v->get<uint64_t>() <= static_cast<uint64_t>(max)
                                         : v->get<int64_t>() >= min && v->get<int64_t>() <= max);
    if (!fits) {
      error = "argument " + std::to_string(i + 1) + " (" + what + "): expected an integer from " +
              std::to_string(min) + " to " + std::to_string(max);
      return 0;
    }
    return v->get<int64_t>();
  }
  int32_t Int(size_t i, const char* what) { return static_cast<int32_t>(Integer(i, what)); }
  Rarity RarityAt(size_t i, const char* what) {
    // Accepts any 32-bit integer, not just 1-3, so the formula called receives out-of-range values
    // as they are.
    return static_cast<Rarity>(Integer(i, what, INT32_MIN, INT32_MAX));
  }
  float Float(size_t i, const char* what) {
    const json* v = At(i, what);
    if (v == nullptr) return 0;
    // Integers pass as well, so 3 is read as 3.0f. The value is narrowed to float, the type the
    // formulas are called with.
    if (!v->is_number()) {
      error = "argument " + std::to_string(i + 1) + " (" + what + "): expected a number";
      return 0;
    }
    return v->get<float>();
  }
  bool Bool(size_t i, const char* what) {
    const json* v = At(i, what);
    if (v == nullptr) return false;
    if (!v->is_boolean()) {
      error = "argument " + std::to_string(i + 1) + " (" + what + "): expected true or false";
      return false;
    }
    return v->get<bool>();
  }
  std::string Text(size_t i, const char* what) {
    const json* v = At(i, what);
    if (v == nullptr) return std::string();
    if (!v->is_string()) {
      error = "argument " + std::to_string(i + 1) + " (" + what + "): expected a text";
      return std::string();
    }
    return v->get<std::string>();
  }
  // Gives null when the argument is missing or is not an object, with error set. A unit with a bad
  // field still comes back as an object, so a non-null result does not prove that reading went
  // well.
  std::shared_ptr<Unit> UnitAt(size_t i) {
    const json* v = At(i, "unit");
    return v == nullptr ? nullptr : MakeUnit(*v, i);
  }
  // An empty JSON list is valid and gives an empty vector without an error.
  std::vector<std::shared_ptr<Unit>> Units(size_t i) {
    std::vector<std::shared_ptr<Unit>> units;
    const json* v = At(i, "units");
    if (v == nullptr) return units;
    if (!v->is_array()) {
      error = "argument " + std::to_string(i + 1) + " (units): expected a list of units";
      return units;
    }
    for (const json& u : *v) {
      // i is the position of the whole list among the arguments, so an element that is not an
      // object is reported under the list's number, not its own index.
      units.push_back(MakeUnit(u, i));
      // One bad element is enough to fail the call, so the rest are not read.
      if (!error.empty()) break;
    }
    return units;
  }

 private:
  // {"id", "type" 0-3, "BATK".."GPASS", "XPMod", "appeal", "level", "xp", "star", "frame",
  //  "metal", "notFits"}
  std::shared_ptr<Unit> MakeUnit(const json& u, size_t i) {
    // The only case that yields no unit at all; the field problems below set error and carry on
    // with fallbacks.
    if (!u.is_object()) {
      error = "argument " + std::to_string(i + 1) + ": a unit is an object";
      return nullptr;
    }
    // A missing key silently takes the fallback, while a key of the wrong type also sets error.
    // This lets callers name only the fields that matter to them.
    auto num = [&](const char* key, float fallback) -> float {
      auto it = u.find(key);
      if (it == u.end()) return fallback;
      if (!it->is_number()) error = std::string("unit.") + key + ": expected a number";
      return it->is_number() ? it->get<float>() : fallback;
    };
    // Same contract as num, but for whole numbers: 5.0 is refused because the library holds it as
    // a float.
    auto whole = [&](const char* key, int32_t fallback) -> int32_t {
      auto it = u.find(key);
      if (it == u.end()) return fallback;
      if (!it->is_number_integer() || it->get<int64_t>() < INT32_MIN ||
          it->get<int64_t>() > INT32_MAX) {
        error = std::string("unit.") + key + ": expected a 32-bit integer";
        return fallback;
      }
      return it->get<int32_t>();
    };
    // Every field has a default, so {} is a usable unit: type 0, zero base stats, appeal 1, level
    // 1, xp 0, star 1, frame 1 and metal 1.
    UnitBase base(u.value("id", std::string("probe")), "Unit");
    int32_t type = whole("type", 0);
    if (type < 0 || type > 3) error = "unit.type: expected 0-3";
    base.unitType = static_cast<EUnitType>(type);
    base.BATK = num("BATK", 0);
    base.BDEF = num("BDEF", 0);
    base.BPASS = num("BPASS", 0);
    base.SATK = num("SATK", 0);
    base.SDEF = num("SDEF", 0);
    base.SPASS = num("SPASS", 0);
    base.GATK = num("GATK", 0);
    base.GDEF = num("GDEF", 0);
    base.GPASS = num("GPASS", 0);
    base.XPMod = num("XPMod", 0);
    base.appeal = whole("appeal", 1);
    auto unit = std::make_shared<Unit>(u.value("instanceId", std::string("probe-1")), base,
                                       whole("level", 1), whole("xp", 0), whole("star", 1),
                                       static_cast<Rarity>(whole("frame", 1)),
                                       static_cast<Rarity>(whole("metal", 1)));
    // Only a literal true selects the other unit; an absent key or false returns the plain one.
    if (auto it = u.find("notFits"); it != u.end() && it->is_boolean() && it->get<bool>()) {
      return unit->GetNotFitsRequirementsUnit();
    }
    return unit;
  }

  // Owned by the caller; the pointers returned by At also point into it.
  const json& list_;
};

// Turns a unit into plain numbers, including levelMax, xpMax and basePower, which are not part of
// the input form. Frame and metal come out as the same integers that MakeUnit reads.
json UnitJson(const Unit& u) {
  return {{"level", u.level},
          {"levelMax", u.levelMax},
          {"xp", u.xp},
          {"xpMax", u.xpMax},
          {"star", u.star},
          {"frame", static_cast<int>(u.frame)},
          {"metal", static_cast<int>(u.metal)},
          {"base",
           {{"attack", u.GetStatBaseValue(EStatType::ATTACK)},
            {"defense", u.GetStatBaseValue(EStatType::DEFENSE)},
            {"pass", u.GetStatBaseValue(EStatType::PASS)}}},
          {"basePower", u.GetBasePower()}};
}

// A missing table value becomes JSON null, so a caller can tell "no entry" from a real 0.
json Optional(std::optional<float> v) {
  return v ? json(*v) : json(nullptr);
}

// One callable name. The strings are plain pointers, so they must be literals or otherwise outlive
// the table.
struct Operation {
  // Compared for exact equality with the call's "name", including case.
  const char* name;
  // This text and result serve Help alone; the real argument checks are the reads inside run, so
  // both must be changed together.
  const char* args;
  const char* result;
  // All entries share this signature, so Run can call any of them alike; those that need no random
  // numbers ignore the generator.
  std::function<json(Args&, FGRandom&)> run;
};

// The macros build the public name from the C++ function name, so GetA is called as
// "FormulasManager.GetA" and the two cannot drift apart. If the argument cannot be read, the
// function still runs with the default 0, and Run drops the result because error is set.
#define TABLE_BY_FRAME(Name)                                                                       \
  Operation {                                                                                      \
    "FormulasManager." #Name, "frame", "number or null",                                           \
        [](Args& a, FGRandom&) { return Optional(FormulasManager::Name(a.RarityAt(0, "frame"))); } \
  }
#define TABLE_BY_METAL(Name)                                                                       \
  Operation {                                                                                      \
    "FormulasManager." #Name, "metal", "number or null",                                           \
        [](Args& a, FGRandom&) { return Optional(FormulasManager::Name(a.RarityAt(0, "metal"))); } \
  }
// Metal is argument 0 and frame argument 1, the same order as in the C++ call.
#define TABLE_BY_METAL_FRAME(Name)                                                            \
  Operation {                                                                                 \
    "FormulasManager." #Name, "metal, frame", "number or null", [](Args& a, FGRandom&) {      \
      return Optional(FormulasManager::Name(a.RarityAt(0, "metal"), a.RarityAt(1, "frame"))); \
    }                                                                                         \
  }
// The cast to int64_t lets one macro serve functions that return an enum and those that return an
// integer; both are written as numbers.
#define GRID_BY_SLOT(Name, Result)                                                               \
  Operation {                                                                                    \
    "GlobalValues.Formation." #Name, "slot", Result,                                             \
        [](Args& a, FGRandom&) { return json(static_cast<int64_t>(F::Name(a.Int(0, "slot")))); } \
  }
// Takes a row as the number of its ERowAreas value, so a result of GetRowByPosition or GetSlotRow
// can be passed in directly.
#define GRID_BY_ROW(Name)                                                                         \
  Operation {                                                                                     \
    "GlobalValues.Formation." #Name, "row flag", "integer",                                       \
        [](Args& a, FGRandom&) { return json(F::Name(static_cast<ERowAreas>(a.Int(0, "row")))); } \
  }

const std::vector<Operation>& Operations() {
  // Built on the first call and never changed afterwards, so references and pointers to its
  // entries stay valid for the rest of the program.
  static const std::vector<Operation> ops = {
      {"FGRandom.NextUInt", "", "integer", [](Args&, FGRandom& r) { return json(r.NextUInt()); }},
      {"FGRandom.NextInt", "[max] or [min, max]", "integer",
       [](Args& a, FGRandom& r) -> json {
         const json* first = a.At(0, "max");
         // At reports a missing argument as an error, but here it only means the shorter form was
         // chosen. Without this reset Run would fail a call with no arguments. [] calls NextInt(),
         // [5] calls NextInt(5) and [2, 9] calls NextInt(2, 9).
         a.error.clear();
         if (first == nullptr) return r.NextInt();
         int32_t x = a.Int(0, "max or min");
         const json* second = a.At(1, "max");
         a.error.clear();
         if (second == nullptr) return r.NextInt(x);
         int32_t y = a.Int(1, "max");
         return a.error.empty() ? json(r.NextInt(x, y)) : json();
       }},
      {"FGRandom.NextFloat", "[] or [min, max]", "number",
       [](Args& a, FGRandom& r) -> json {
         const json* first = a.At(0, "min");
         // As in NextInt, an absent first argument selects the form without a range and must not
         // remain as an error.
         a.error.clear();
         if (first == nullptr) return r.NextFloat();
         float x = a.Float(0, "min");
         // There is no form with one argument: [1.5] leaves "argument 2 (max) is missing" in
         // error, and the check below then returns without drawing.
         float y = a.Float(1, "max");
         return a.error.empty() ? json(r.NextFloat(x, y)) : json();
       }},
      {"FGRandom.GetSeed", "", "integer (draws nothing)",
       [](Args&, FGRandom& r) { return json(r.GetSeed()); }},
      TABLE_BY_FRAME(GetA),
      TABLE_BY_FRAME(GetB),
      TABLE_BY_FRAME(GetC),
      TABLE_BY_FRAME(GetG),
      TABLE_BY_FRAME(GetH),
      TABLE_BY_FRAME(GetExtraMod),
      TABLE_BY_FRAME(GetFrameMod),
      TABLE_BY_FRAME(GetExtraCostMod),
      TABLE_BY_FRAME(GetFrameCostMod),
      TABLE_BY_METAL(GetMetalMod),
      TABLE_BY_METAL(GetBronzeMetalMod),
      TABLE_BY_METAL(GetSilverMetalMod),
      TABLE_BY_METAL(GetGoldMetalMod),
      TABLE_BY_METAL_FRAME(GetD),
      TABLE_BY_METAL_FRAME(GetE),
      TABLE_BY_METAL_FRAME(GetF),
      {"FormulasManager.GetLevelMod", "metal, star", "number or null",
       [](Args& a, FGRandom&) {
         return Optional(FormulasManager::GetLevelMod(a.RarityAt(0, "metal"), a.Int(1, "star")));
       }},
      {"FormulasManager.GetMeritFrameMod", "merit tier", "number or null",
       [](Args& a, FGRandom&) {
         return Optional(FormulasManager::GetMeritFrameMod(a.Int(0, "tier")));
       }},
      {"FormulasManager.GetAppealMod", "appeal", "number or null",
       [](Args& a, FGRandom&) {
         return Optional(FormulasManager::GetAppealMod(a.Int(0, "appeal")));
       }},
      {"FormulasManager.GetUnitMetalMod", "unit", "number or null (GetMetalMod of a unit)",
       [](Args& a, FGRandom&) -> json {
         // The overload of GetMetalMod that takes a unit needs a name of its own, since calls are
         // looked up by name alone.
         auto u = a.UnitAt(0);
         if (u == nullptr || !IsValidRarity(u->frame)) {
           // A message from reading the unit is more precise, so it is not overwritten.
           if (a.error.empty()) a.error = "unit.frame: expected 1-3";
           return json();
         }
         return Optional(FormulasManager::GetMetalMod(*u));
       }},
      {"FormulasManager.CalculateUnitMaxLevel", "star", "integer",
       [](Args& a, FGRandom&) {
         return json(FormulasManager::CalculateUnitMaxLevel(a.Int(0, "star")));
       }},
      {"FormulasManager.CalculateUnitStat", "metal, frame, level, star, statModifier", "integer",
       [](Args& a, FGRandom&) {
         return json(FormulasManager::CalculateUnitStat(
             a.RarityAt(0, "metal"), a.RarityAt(1, "frame"), a.Int(2, "level"), a.Int(3, "star"),
             a.Float(4, "statModifier")));
       }},
      {"FormulasManager.CalculateUnitXPMax", "frame, level, star, metal, xpMod", "integer",
       [](Args& a, FGRandom&) {
         return json(FormulasManager::CalculateUnitXPMax(a.RarityAt(0, "frame"), a.Int(1, "level"),
                                                         a.Int(2, "star"), a.RarityAt(3, "metal"),
                                                         a.Float(4, "xpMod")));
       }},
      {"FormulasManager.CalculateUnitPower", "attack, pass, defense, unitType 0-3", "number",
       [](Args& a, FGRandom&) {
         return json(FormulasManager::CalculateUnitPower(
             a.Float(0, "attack"), a.Float(1, "pass"), a.Float(2, "defense"),
             static_cast<EUnitType>(a.Integer(3, "unitType", 0, 3))));
       }},
      {"FormulasManager.UnitToXP", "unit, sameType, sameUnitId", "integer",
       [](Args& a, FGRandom&) -> json {
         // Reading into variables fixes the order of the checks. C++ leaves the order of function
         // arguments open, so reading them inside the call would not settle which of several bad
         // arguments is reported.
         auto u = a.UnitAt(0);
         bool t = a.Bool(1, "sameType");
         bool s = a.Bool(2, "sameUnitId");
         // The null test guards the dereference when the unit could not be read. The JSON null
         // returned then never reaches the output, because Run sees the error first.
         return u ? json(FormulasManager::UnitToXP(*u, t, s)) : json();
       }},
      {"FormulasManager.CalculateTotalUnitsToXp", "referenceUnit, [units]", "integer",
       [](Args& a, FGRandom&) -> json {
         auto u = a.UnitAt(0);
         auto list = a.Units(1);
         return u ? json(FormulasManager::CalculateTotalUnitsToXp(*u, list)) : json();
       }},
      {"FormulasManager.UnitToImproveCost", "unit", "integer",
       [](Args& a, FGRandom&) -> json {
         auto u = a.UnitAt(0);
         return u ? json(FormulasManager::UnitToImproveCost(*u)) : json();
       }},
      {"FormulasManager.CalculateTotalImproveCost", "[units], isFirstUnitLevelUp", "integer",
       [](Args& a, FGRandom&) {
         auto list = a.Units(0);
         return json(
             FormulasManager::CalculateTotalImproveCost(list, a.Bool(1, "isFirstUnitLevelUp")));
       }},
      {"FormulasManager.CalculateTotalPromoteCost", "unit", "integer",
       [](Args& a, FGRandom&) -> json {
         auto u = a.UnitAt(0);
         return u ? json(FormulasManager::CalculateTotalPromoteCost(*u)) : json();
       }},
      {"FormulasManager.CalculateRankUpCost", "unit", "integer",
       [](Args& a, FGRandom&) -> json {
         auto u = a.UnitAt(0);
         return u ? json(FormulasManager::CalculateRankUpCost(*u)) : json();
       }},
      {"FormulasManager.CalculateUnitSellPrice", "unit", "integer",
       [](Args& a, FGRandom&) -> json {
         auto u = a.UnitAt(0);
         return u ? json(FormulasManager::CalculateUnitSellPrice(*u)) : json();
       }},
      {"FormulasManager.CalculateRankUpMerits", "unit", "[{\"Id\", \"Amount\"}]",
       [](Args& a, FGRandom&) -> json {
         auto u = a.UnitAt(0);
         if (u == nullptr) return json();
         // Starts as an array so that a unit with no merits gives []; a default json value would
         // be written as null.
         json out = json::array();
         for (const Server::Currency& c : FormulasManager::CalculateRankUpMerits(*u)) {
           out.push_back({{"Id", c.Id}, {"Amount", c.Amount}});
         }
         return out;
       }},
      {"FormulasManager.CalculateSquadLimit", "userLevel", "integer",
       [](Args& a, FGRandom&) {
         return json(FormulasManager::CalculateSquadLimit(a.Int(0, "userLevel")));
       }},
      {"FormulasManager.UserMaxXp", "level", "integer",
       [](Args& a, FGRandom&) { return json(FormulasManager::UserMaxXp(a.Int(0, "level"))); }},
      {"FormulasManager.UserMaxLevel", "", "integer",
       [](Args&, FGRandom&) { return json(FormulasManager::UserMaxLevel()); }},
      {"FormulasManager.GetBoxedGachaHCExtraSpin", "purchaseCount", "integer",
       [](Args& a, FGRandom&) {
         return json(FormulasManager::GetBoxedGachaHCExtraSpin(a.Int(0, "purchaseCount")));
       }},
      {"FormulasManager.CalculateMaxRechargeValue", "baseValue, increase, userLevel", "integer",
       [](Args& a, FGRandom&) {
         return json(FormulasManager::CalculateMaxRechargeValue(
             a.Int(0, "baseValue"), a.Int(1, "increase"), a.Int(2, "userLevel")));
       }},
      {"FormulasManager.GetMaxRechargeValue", "currencyId, userLevel", "integer (-1 unknown)",
       [](Args& a, FGRandom&) {
         return json(
             FormulasManager::GetMaxRechargeValue(a.Text(0, "currencyId"), a.Int(1, "userLevel")));
       }},
      {"FormulasManager.GetMaxCurrencyValue", "currencyId", "integer (-1 unknown)",
       [](Args& a, FGRandom&) {
         return json(FormulasManager::GetMaxCurrencyValue(a.Text(0, "currencyId")));
       }},
      {"FormulasManager.GetRechargeIncrease", "currencyId", "integer (-1 unknown)",
       [](Args& a, FGRandom&) {
         return json(FormulasManager::GetRechargeIncrease(a.Text(0, "currencyId")));
       }},
      {"FormulasManager.GetRechargeTime", "currencyId, userLevel", "integer seconds (-1 unknown)",
       [](Args& a, FGRandom&) {
         return json(
             FormulasManager::GetRechargeTime(a.Text(0, "currencyId"), a.Int(1, "userLevel")));
       }},
      GRID_BY_SLOT(GetRowByPosition, "row flag"),
      GRID_BY_SLOT(GetSlotColumn, "integer"),
      GRID_BY_SLOT(GetSlotLine, "integer"),
      GRID_BY_SLOT(GetSlotRow, "row flag"),
      GRID_BY_ROW(RowToInt),
      GRID_BY_ROW(FormationRowStartIndex),
      GRID_BY_ROW(FormationRowEndIndex),
      {"GlobalValues.Formation.RowIndexToSlotIndex", "row flag, column", "integer",
       [](Args& a, FGRandom&) {
         return json(
             F::RowIndexToSlotIndex(static_cast<ERowAreas>(a.Int(0, "row")), a.Int(1, "column")));
       }},
      {"GlobalValues.Formation.FieldAreaRowMask", "field area 0-2", "integer",
       [](Args& a, FGRandom&) {
         // Limited to 0-2 before the cast, so a number outside the listed areas is reported as a
         // wrong argument.
         return json(F::FieldAreaRowMask(static_cast<EFieldAreas>(a.Integer(0, "area", 0, 2))));
       }},
      {"Unit.CanImprove", "unit", "boolean",
       [](Args& a, FGRandom&) -> json {
         auto u = a.UnitAt(0);
         return u ? json(u->CanImprove()) : json();
       }},
      {"Unit.CanRankUp", "unit", "boolean",
       [](Args& a, FGRandom&) -> json {
         auto u = a.UnitAt(0);
         return u ? json(u->CanRankUp()) : json();
       }},
      {"Unit.CanPromote", "unit", "boolean",
       [](Args& a, FGRandom&) -> json {
         auto u = a.UnitAt(0);
         return u ? json(u->CanPromote()) : json();
       }},
      {"Unit.PreImprove", "unit, xpToAdd", "unit preview",
       [](Args& a, FGRandom&) -> json {
         auto u = a.UnitAt(0);
         int32_t xp = a.Int(1, "xpToAdd");
         // A bad xpToAdd is read as 0, so error is tested as well as the unit to avoid building a
         // preview for an amount nobody asked for.
         return u && a.error.empty() ? UnitJson(*u->PreImprove(xp)) : json();
       }},
      {"Unit.PreRankUp", "unit", "unit preview",
       [](Args& a, FGRandom&) -> json {
         auto u = a.UnitAt(0);
         return u ? UnitJson(*u->PreRankUp()) : json();
       }},
      {"Unit.PrePromote", "unit", "unit preview",
       [](Args& a, FGRandom&) -> json {
         auto u = a.UnitAt(0);
         return u ? UnitJson(*u->PrePromote()) : json();
       }},
      {"Unit.FitsLeagueMinRequirements", "unit, minStar, minMetal", "boolean",
       [](Args& a, FGRandom&) -> json {
         auto u = a.UnitAt(0);
         // Both limits are read before the unit is tested, in argument order, so the first bad one
         // from the left is named.
         int32_t s = a.Int(1, "minStar");
         Rarity m = a.RarityAt(2, "minMetal");
         return u ? json(u->FitsLeagueMinRequirements(s, m)) : json();
       }},
      {"Unit.FitsLeagueMaxRequirements", "unit, maxStar, maxMetal", "boolean",
       [](Args& a, FGRandom&) -> json {
         auto u = a.UnitAt(0);
         int32_t s = a.Int(1, "maxStar");
         Rarity m = a.RarityAt(2, "maxMetal");
         return u ? json(u->FitsLeagueMaxRequirements(s, m)) : json();
       }},
  };
  return ops;
}

#undef TABLE_BY_FRAME
#undef TABLE_BY_METAL
#undef TABLE_BY_METAL_FRAME
#undef GRID_BY_SLOT
#undef GRID_BY_ROW

}  // namespace

// The fixed text describes the JSON format by hand and has to follow changes in MakeUnit, UnitJson
// and Run; the list of names below it is generated.
std::string Help() {
  std::string text = R"(
Probe mode: match_replay --probe [INPUT.json | -] [-o OUTPUT.json]
Input: {"balancing": the ClientBalancing record (optional: needed by the formulas and previews),
        "seed": the generator's seed (unsigned 32-bit, default 0),
        "calls": [{"name": NAME, "args": [...]}, ...]}
Output: {"results": [one result per call, in order]}; a call that cannot run (unknown name, an
argument missing or of the wrong type) gives {"error": "calls[i] NAME: ..."} and status 1.
A unit argument is {"id", "type" 0-3, "BATK", "BDEF", "BPASS", "SATK", "SDEF", "SPASS",
"GATK", "GDEF", "GPASS", "XPMod", "appeal", "level", "xp", "star", "frame", "metal" (1-3),
"notFits": true for a unit that does not fit its league}; a unit preview is {"level",
"levelMax", "xp", "xpMax", "star", "frame", "metal", "base": {"attack", "defense", "pass"},
"basePower"}. Calls of FGRandom draw from one generator in call order.
Names (arguments -> result):
)";
  for (const Operation& op : Operations()) {
    // One line per entry in table order, for example "  FormulasManager.GetA (frame) -> number or
    // null".
    text += "  " + std::string(op.name) + " (" + op.args + ") -> " + op.result + "\n";
  }
  return text;
}

// Returns 0 after writing {"results": [...]} or 1 after writing {"error": ...}. Results are
// collected first and written at the end, so a failure in the third call discards the first two
// results and the output is still one JSON document.
int Run(const json& input, std::ostream& out) {
  // Writes the error document and gives the status to return, so each use must be returned at
  // once; going on would write a second document.
  auto fail = [&out](const std::string& message) {
    out << json{{"error", message}}.dump(2) << "\n";
    return 1;
  };
  if (!input.is_object()) return fail("the input is not a JSON object");
  if (auto it = input.find("balancing"); it != input.end()) {
    Server::ClientBalancing balancing;
    if (auto r = Server::FromJson(*it, balancing); !r.Ok())
      return fail("balancing: " + r.ToString());
    // Checked before SetTables, so tables that are too short are never installed. The returned
    // text names the problem; empty means the tables are long enough.
    if (std::string shortTable = FormulasManager::CheckTables(balancing); !shortTable.empty()) {
      return fail("balancing: table too short: " + shortTable);
    }
    FormulasManager::SetTables(balancing);
  }
  uint32_t seed = 0;
  if (auto it = input.find("seed"); it != input.end()) {
    // A parsed negative number is stored as signed and a decimal one as a float, so this test
    // refuses both. The largest seed accepted is 4294967295; 4294967296 fails instead of being cut
    // to 0.
    if (!it->is_number_unsigned() || it->get<uint64_t>() > 0xFFFFFFFFull) {
      return fail("seed: expected an unsigned 32-bit integer");
    }
    seed = it->get<uint32_t>();
  }
  auto calls = input.find("calls");
  if (calls == input.end() || !calls->is_array()) return fail("calls: expected a list");
  // One generator serves all calls, so inserting or removing a call that draws can change the
  // results of the drawing calls after it.
  FGRandom random(seed);
  // An explicit array, so an empty list of calls gives "results": [] and not null.
  json results = json::array();
  for (size_t i = 0; i < calls->size(); ++i) {
    const json& call = (*calls)[i];
    std::string where = "calls[" + std::to_string(i) + "]";
    if (!call.is_object() || !call.contains("name") || !call["name"].is_string()) {
      return fail(where + ": expected {\"name\", \"args\"}");
    }
    std::string name = call["name"].get<std::string>();
    const Operation* op = nullptr;
    for (const Operation& o : Operations()) {
      // The loop does not stop at a match, so with two equal names the later entry would win;
      // names in the table must be unique. The pointer stays valid because the table is static.
      if (name == o.name) op = &o;
    }
    if (op == nullptr) return fail(where + ": unknown name " + name + " (see --help)");
    // Missing "args" counts as an empty list, which suits entries without arguments. The value is
    // a copy and needs this named variable, because Args only refers to it and a temporary would
    // be gone before run reads it.
    json argList = call.value("args", json::array());
    if (!argList.is_array()) return fail(where + " " + name + ": args is not a list");
    Args args(argList);
    json result = op->run(args, random);
    // This is where problems noted in Args take effect; it must come before push_back so that a
    // result computed from default values is never reported.
    if (!args.error.empty()) return fail(where + " " + name + ": " + args.error);
    results.push_back(std::move(result));
  }
  // Done after the last call, since the formulas need the tables until then. The results are
  // already plain JSON values and do not depend on them.
  FormulasManager::ClearTables();
  out << json{{"results", results}}.dump(2) << "\n";
  return 0;
}

}  // namespace zq::probe
