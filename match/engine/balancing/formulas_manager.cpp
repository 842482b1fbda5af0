/*
 * Looks up balancing coefficients in one shared copy of the server's tables and passes them to the
 * functions of zq::balancing. SetTables has to come first; until then the accessors give nullopt,
 * the currency lookups give -1, and the calculations that need tables fall back to 0, 1 or an
 * empty list. CheckTables is a separate step that SetTables does not run. Positions in the tables
 * count from one, and a position outside a list is handled like a missing table.
 */
#include "match/engine/balancing/formulas_manager.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "match/engine/balancing/balancing_math.h"
#include "match/engine/internal/log.h"
#include "records/balancing_records.h"
#include "records/shared_values.h"

namespace zq {

namespace {

using internal::LogError;
using internal::LogTag;

// Entry value - 1 of a list, or nullopt when the value is outside the list.
template <class T>
const T* At(const std::vector<T>& list, int32_t oneBased) {
  // Zero must be refused by the first test: it would pass the size test and then read before the
  // start of the list.
  if (oneBased < 1 || static_cast<size_t>(oneBased) > list.size()) return nullptr;
  return &list[static_cast<size_t>(oneBased) - 1];
}

// Copies the number out, so the result does not depend on how long the tables live.
std::optional<float> Entry(const std::vector<float>& list, int32_t oneBased) {
  const float* v = At(list, oneBased);
  return v == nullptr ? std::nullopt : std::optional<float>(*v);
}

// The metal picks the row and the frame the entry in it: positions 2 and 3 read metal[1].frame[2].
template <class Rows>
std::optional<float> Entry2(const Rows& rows, int32_t first, int32_t second) {
  const auto* row = At(rows.metal, first);
  if (row == nullptr) return std::nullopt;
  return Entry(row->frame, second);
}

// The enum's number is used directly as a one-based position, so renumbering Rarity would shift
// the lookups in the tables.
int32_t V(Rarity r) {
  return static_cast<int32_t>(r);
}

// Logs and returns; the calling formula picks its own fallback value.
void ReportMissing(const char* formula) {
  LogError(LogTag::Progression, std::string("Balancing tables have no entry for ") + formula +
                                    (FormulasManager::HasTables() ? "" : " (tables not set)"));
}

// The pointer is borrowed. Do not keep it across SetTables or ClearTables, which let go of the
// copy it points to.
const Server::ClientBalancing* T() {
  return FormulasManager::Tables();
}

// Checks list sizes for CheckTables.
bool Short(const std::vector<float>& list, size_t n) {
  return list.size() < n;
}

}  // namespace

std::shared_ptr<const Server::ClientBalancing>& FormulasManager::Storage() {
  // Created on first use, so it is ready even when called during the start-up of other static
  // objects. It holds null until SetTables.
  static std::shared_ptr<const Server::ClientBalancing> tables;
  return tables;
}

void FormulasManager::SetTables(const Server::ClientBalancing& clientBalancing) {
  // The tables are copied whole, so later changes to the caller's object have no effect here. The
  // stored copy is const and is replaced, never edited.
  Storage() = std::make_shared<const Server::ClientBalancing>(clientBalancing);
}

void FormulasManager::ClearTables() {
  Storage().reset();
}

bool FormulasManager::HasTables() {
  return Storage() != nullptr;
}

const Server::ClientBalancing* FormulasManager::Tables() {
  return Storage().get();
}

// Gives the name of the first list that is too short, or empty text when the checked lists are
// long enough. Longer lists pass, and the values themselves are not looked at, nor are the
// constants or the currency tables.
std::string FormulasManager::CheckTables(const Server::ClientBalancing& b) {
  const auto& s = b.unitsStats;
  // Needs three metal rows with three frame entries each, one for each pair of rarities numbered 1
  // to 3.
  auto shortRows = [](const auto& rows) {
    if (rows.size() < 3) return true;
    for (const auto& row : rows) {
      if (Short(row.frame, 3)) return true;
    }
    return false;
  };
  if (shortRows(s.D.metal)) return "unitsStats.D";
  if (shortRows(s.E.metal)) return "unitsStats.E";
  if (shortRows(s.F.metal)) return "unitsStats.F";
  if (s.LevelMod.metal.size() < 3) return "unitsStats.LevelMod.metal";
  for (const auto& row : s.LevelMod.metal) {
    // Five entries cover stars 1 to 5; a higher star finds an entry only if the server sends a
    // longer list.
    if (Short(row.star, 5)) return "unitsStats.LevelMod star";
  }
  if (Short(s.MetalMod.metal, 3)) return "unitsStats.MetalMod.metal";
  const auto& i = b.unitsImprove;
  // Pairs a field name with the address of its list, so one loop can check them all and name the
  // culprit, for example "unitsImprove.ExtraMod". The addresses point into the argument and are
  // used within this call.
  const std::pair<const char*, const std::vector<float>*> frames[] = {
      {"A", &i.A.frame},
      {"B", &i.B.frame},
      {"C", &i.C.frame},
      {"G", &i.G.frame},
      {"H", &i.H.frame},
      {"ExtraMod", &i.ExtraMod.frame},
      {"FrameMod", &i.FrameMod.frame},
      {"ExtraCostMod", &i.ExtraCostMod.frame},
      {"FrameCostMod", &i.FrameCostMod.frame},
      {"BronzeMetalMod", &i.BronzeMetalMod.metal},
      {"SilverMetalMod", &i.SilverMetalMod.metal},
      {"GoldMetalMod", &i.GoldMetalMod.metal},
  };
  for (const auto& [name, list] : frames) {
    if (Short(*list, 3)) return std::string("unitsImprove.") + name;
  }
  if (Short(b.unitsRankUp.MeritFrameMod.meritType, 3)) return "unitsRankUp.MeritFrameMod";
  // One entry covers appeal 1 alone; a unit with a higher appeal needs a longer list to get
  // merits.
  if (Short(b.unitsRankUp.AppealMod.appeal, 1)) return "unitsRankUp.AppealMod";
  return std::string();
}

// --- Table accessors ---

std::optional<float> FormulasManager::GetLevelMod(Rarity metal, int32_t star) {
  if (T() == nullptr) return std::nullopt;
  // Rows go by metal, but the entries inside a row go by star, which is why the metal and frame
  // helper is not used.
  const auto* row = At(T()->unitsStats.LevelMod.metal, V(metal));
  if (row == nullptr) return std::nullopt;
  return Entry(row->star, star);
}

std::optional<float> FormulasManager::GetD(Rarity metal, Rarity frame) {
  if (T() == nullptr) return std::nullopt;
  return Entry2(T()->unitsStats.D, V(metal), V(frame));
}

std::optional<float> FormulasManager::GetE(Rarity metal, Rarity frame) {
  if (T() == nullptr) return std::nullopt;
  return Entry2(T()->unitsStats.E, V(metal), V(frame));
}

std::optional<float> FormulasManager::GetF(Rarity metal, Rarity frame) {
  if (T() == nullptr) return std::nullopt;
  return Entry2(T()->unitsStats.F, V(metal), V(frame));
}

std::optional<float> FormulasManager::GetMetalMod(Rarity metal) {
  if (T() == nullptr) return std::nullopt;
  return Entry(T()->unitsStats.MetalMod.metal, V(metal));
}

// Writes one accessor per improve list that is indexed by frame, with the check for missing tables
// built in. LIST is a member name of unitsImprove, so it must match the record's spelling.
#define ZQ_FRAME_ACCESSOR(NAME, LIST)                        \
  std::optional<float> FormulasManager::NAME(Rarity frame) { \
    if (T() == nullptr) return std::nullopt;                 \
    return Entry(T()->unitsImprove.LIST.frame, V(frame));    \
  }
ZQ_FRAME_ACCESSOR(GetA, A)
ZQ_FRAME_ACCESSOR(GetB, B)
ZQ_FRAME_ACCESSOR(GetC, C)
ZQ_FRAME_ACCESSOR(GetG, G)
ZQ_FRAME_ACCESSOR(GetH, H)
ZQ_FRAME_ACCESSOR(GetExtraMod, ExtraMod)
ZQ_FRAME_ACCESSOR(GetFrameMod, FrameMod)
ZQ_FRAME_ACCESSOR(GetExtraCostMod, ExtraCostMod)
ZQ_FRAME_ACCESSOR(GetFrameCostMod, FrameCostMod)
#undef ZQ_FRAME_ACCESSOR

std::optional<float> FormulasManager::GetBronzeMetalMod(Rarity metal) {
  if (T() == nullptr) return std::nullopt;
  return Entry(T()->unitsImprove.BronzeMetalMod.metal, V(metal));
}

std::optional<float> FormulasManager::GetSilverMetalMod(Rarity metal) {
  if (T() == nullptr) return std::nullopt;
  return Entry(T()->unitsImprove.SilverMetalMod.metal, V(metal));
}

std::optional<float> FormulasManager::GetGoldMetalMod(Rarity metal) {
  if (T() == nullptr) return std::nullopt;
  return Entry(T()->unitsImprove.GoldMetalMod.metal, V(metal));
}

// The frame picks the table and the metal the entry in it: a silver frame with gold metal reads
// SilverMetalMod at gold's position. GetMetalMod is a different lookup, in unitsStats by metal
// alone.
std::optional<float> FormulasManager::GetMetalMod_(const UnitNumbers& unit) {
  switch (unit.frame) {
    case Rarity::BRONZE:
      return GetBronzeMetalMod(unit.metal);
    case Rarity::SILVER:
      return GetSilverMetalMod(unit.metal);
    case Rarity::GOLD:
      return GetGoldMetalMod(unit.metal);
  }
  return std::nullopt;
}

std::optional<float> FormulasManager::GetMeritFrameMod(int32_t meritType) {
  if (T() == nullptr) return std::nullopt;
  return Entry(T()->unitsRankUp.MeritFrameMod.meritType, meritType);
}

std::optional<float> FormulasManager::GetAppealMod(int32_t appeal) {
  if (T() == nullptr) return std::nullopt;
  return Entry(T()->unitsRankUp.AppealMod.appeal, appeal);
}

// --- Unit numbers ---

int32_t FormulasManager::CalculateUnitMaxLevel(int32_t star) {
  // Ten levels per star, so 3 stars allow level 30. The product is taken in 64 bits so that an
  // extreme star count is clamped and does not overflow.
  int64_t max = 10 * static_cast<int64_t>(star);
  return static_cast<int32_t>(std::clamp<int64_t>(max, INT32_MIN, INT32_MAX));
}

int32_t FormulasManager::CalculateUnitStat(Rarity metal, Rarity frame, int32_t level, int32_t star,
                                           float statModifier) {
  auto l = GetLevelMod(metal, star);
  auto d = GetD(metal, frame);
  auto e = GetE(metal, frame);
  auto f = GetF(metal, frame);
  // All four lookups are done before the test, so several missing entries give one report. Past
  // this point the tables are known to be set, because a lookup succeeds only with them; that is
  // what allows T() to be dereferenced below.
  if (!l || !d || !e || !f) {
    ReportMissing("CalculateUnitStat");
    return 1;
  }
  return balancing::UnitStat(*l, level, T()->unitsStats.Constants.levelIncrease, *d, *e, *f,
                             statModifier);
}

int32_t FormulasManager::CalculateUnitXPMax(Rarity frame, int32_t level, int32_t star, Rarity metal,
                                            float xpMod) {
  // C goes by frame while the modifier goes by metal. The parameter order here differs from
  // CalculateUnitStat, and both arguments are Rarity, so swapping them would still compile.
  auto c = GetC(frame);
  auto m = GetMetalMod(metal);
  if (!c || !m) {
    ReportMissing("CalculateUnitXPMax");
    return 1;
  }
  return balancing::UnitXPMax(*c, V(metal), level, star, xpMod, *m);
}

float FormulasManager::CalculateUnitPower(int32_t attack, int32_t pass, int32_t defense,
                                          EUnitType unitType) {
  // Converting to float first keeps the halves: a defender with defense 10 and pass 5 has power
  // 12.5.
  return balancing::UnitPower(static_cast<float>(attack), static_cast<float>(pass),
                              static_cast<float>(defense), unitType);
}

float FormulasManager::CalculateUnitPower(float attack, float pass, float defense,
                                          EUnitType unitType) {
  return balancing::UnitPower(attack, pass, defense, unitType);
}

// --- Improve, promote, rank-up, selling ---

int32_t FormulasManager::UnitToXP_(const UnitNumbers& unit, bool sameType, bool sameUnitId) {
  auto l = GetLevelMod(unit.metal, unit.star);
  auto frameMod = GetFrameMod(unit.frame);
  auto extraMod = GetExtraMod(unit.frame);
  auto a = GetA(unit.frame);
  auto b = GetB(unit.frame);
  auto metalMod = GetMetalMod_(unit);
  if (!l || !frameMod || !extraMod || !a || !b || !metalMod) {
    ReportMissing("UnitToXP");
    // Missing entries give no experience, whereas the cost formulas fall back to 1.
    return 0;
  }
  // The level modifier goes by metal and star, the other coefficients by frame. Keep the argument
  // order: UnitValueBase takes a row of floats that the compiler cannot tell apart.
  int32_t base =
      balancing::UnitValueBase(V(unit.metal), unit.star, unit.level, *l,
                               T()->unitsShared.Constants.rankMod, *frameMod, *extraMod, *a, *b);
  const auto& c = T()->unitsImprove.Constants;
  return balancing::UnitToXP(base, *metalMod, sameType, sameUnitId, c.typeMod, c.sameUnitMod);
}

int32_t FormulasManager::UnitToImproveCost_(const UnitNumbers& unit) {
  auto l = GetLevelMod(unit.metal, unit.star);
  auto frameCostMod = GetFrameCostMod(unit.frame);
  auto extraCostMod = GetExtraCostMod(unit.frame);
  auto g = GetG(unit.frame);
  auto h = GetH(unit.frame);
  if (!l || !frameCostMod || !extraCostMod || !g || !h) {
    ReportMissing("UnitToImproveCost");
    return 1;
  }
  // The same formula as the experience base with the cost coefficients in its place: rankCostMod
  // for rankMod, and G and H for the factor and exponent of the curve. Promote cost, rank-up cost
  // and sell price all start from this number, so a change here moves all three.
  return balancing::UnitValueBase(V(unit.metal), unit.star, unit.level, *l,
                                  T()->unitsImprove.Constants.rankCostMod, *frameCostMod,
                                  *extraCostMod, *g, *h);
}

int32_t FormulasManager::CalculateTotalPromoteCost_(const UnitNumbers& fusedUnit) {
  // Without tables the improve cost reports the problem and gives 1, so a modifier of 1 makes the
  // promote cost 1 as well.
  int32_t mod = T() != nullptr ? T()->unitsPromote.Constants.promoteSoftCostMod : 1;
  return balancing::PromoteCost(UnitToImproveCost_(fusedUnit), mod);
}

int32_t FormulasManager::CalculateRankUpCost_(const UnitNumbers& unit) {
  // Checked here because the constants are read directly below. With tables set but an entry
  // missing, UnitToImproveCost_ makes its own report and the rank-up cost is worked out from 1.
  if (T() == nullptr) {
    ReportMissing("CalculateRankUpCost");
    return 1;
  }
  return balancing::RankUpCost(UnitToImproveCost_(unit),
                               T()->unitsRankUp.Constants.rankUpSoftCostMod);
}

int32_t FormulasManager::CalculateUnitSellPrice_(const UnitNumbers& unit) {
  if (T() == nullptr) {
    ReportMissing("CalculateUnitSellPrice");
    return 1;
  }
  const auto& c = T()->unitsSelling.Constants;
  return balancing::SellPrice(UnitToImproveCost_(unit), c.priceMod, c.increaseSP, c.minValueSP);
}

// Goes through tiers 1 to 3 and lists up to three currencies for each, in the order defense, pass,
// attack. An id is the tier's letter followed by the stat's code, so pass merits of tier 2 are
// "SPM".
std::vector<Server::Currency> FormulasManager::CalculateRankUpMerits_(const UnitNumbers& unit) {
  static constexpr const char* kPrefix[3] = {"B", "S", "G"};
  std::vector<Server::Currency> merits;
  auto appeal = GetAppealMod(unit.appeal);
  for (int32_t tier = 1; tier <= 3; ++tier) {
    auto frameMod = GetMeritFrameMod(tier);
    // Stops at the first missing entry and returns what earlier tiers gave. A missing appeal entry
    // already ends tier 1, so the list is then empty.
    if (!frameMod || !appeal) {
      ReportMissing("CalculateRankUpMerits");
      return merits;
    }
    float base =
        balancing::MeritTypeBase(tier, V(unit.metal), V(unit.frame), unit.star, *frameMod, *appeal);
    // Written as a negated test so that NaN is skipped too. Metal 1 in tier 2 has a base of 0 and
    // adds nothing.
    if (!(base > 0.0f)) continue;
    float atk = tier == 1 ? unit.BATK : (tier == 2 ? unit.SATK : unit.GATK);
    float def = tier == 1 ? unit.BDEF : (tier == 2 ? unit.SDEF : unit.GDEF);
    float pass = tier == 1 ? unit.BPASS : (tier == 2 ? unit.SPASS : unit.GPASS);
    balancing::MeritAmounts amounts = balancing::MeritTierAmounts(base, atk, pass, def);
    const std::string p = kPrefix[tier - 1];
    auto add = [&merits](std::string id, int32_t amount) {
      // Amounts of zero are left out, so callers must not expect a fixed number of entries or find
      // a merit by its position.
      if (amount <= 0) return;
      Server::Currency c;
      c.Id = std::move(id);
      c.Amount = amount;
      merits.push_back(std::move(c));
    };
    add(p + "DM", amounts.defense);
    add(p + "PM", amounts.pass);
    add(p + "AM", amounts.attack);
  }
  return merits;
}

// --- Squad, user progression, boxed gacha ---

int32_t FormulasManager::CalculateSquadLimit(int32_t userLevel) {
  if (T() == nullptr) {
    ReportMissing("CalculateSquadLimit");
    return 0;
  }
  const auto& c = T()->squadShared.Constants;
  return balancing::SquadLimit(userLevel, c.SquadBase, c.SquadIncrease, c.MaxSquadUnits);
}

int32_t FormulasManager::UserMaxXp(int32_t level) {
  if (T() == nullptr) {
    ReportMissing("UserMaxXp");
    return 1;
  }
  const auto& c = T()->userProgression.Constants;
  return balancing::UserMaxXp(level, c.M, c.N, c.extraXP);
}

int32_t FormulasManager::UserMaxLevel() {
  // Unlike its neighbours, this one gives 0 without logging when no tables are set.
  return T() != nullptr ? T()->userProgression.Constants.maxLevel : 0;
}

int32_t FormulasManager::GetBoxedGachaHCExtraSpin(int32_t purchaseCount) {
  if (T() == nullptr) {
    ReportMissing("GetBoxedGachaHCExtraSpin");
    return 0;
  }
  const auto& g = T()->boxedGacha;
  // A base of 10 and an extra of 5 give 25 after 3 purchases. Unsigned arithmetic makes extreme
  // values wrap, where signed overflow would be undefined.
  return static_cast<int32_t>(static_cast<uint32_t>(g.extraSpinHCBase) +
                              static_cast<uint32_t>(purchaseCount) *
                                  static_cast<uint32_t>(g.extraSpinHCExtra));
}

// --- Rechargeable currencies ---

namespace {

// Linear search in which the first entry with the id wins. The result points into the given list
// and is null when nothing matches.
template <class Configs>
const auto* FindRecharge(const Configs& configs, const std::string& id) {
  for (const auto& r : configs) {
    if (r.Id == id) return &r;
  }
  // The cast gives null the same pointer type as the return above; a bare nullptr would break the
  // deduced return type.
  return static_cast<const typename Configs::value_type*>(nullptr);
}

}  // namespace

// A currency with a recharge configuration gets a limit that depends on the user level; one
// without gets its fixed MaxValue. An unknown currency gives -1.
int32_t FormulasManager::GetMaxRechargeValue(const std::string& currencyId, int32_t userLevel) {
  if (T() == nullptr) return -1;
  const auto& cb = T()->currency;
  bool found = false;
  int32_t maxValue = -1;
  for (const auto& c : cb.currencies) {
    if (c.Id != currencyId) continue;
    found = true;
    maxValue = c.MaxValue;
    // When no configuration matches, the search goes on, so a later entry with the same currency
    // id can still supply one. Otherwise the last matching entry's MaxValue is returned.
    if (const auto* r = FindRecharge(cb.rechargeConfiguration, c.RechageConfiguration)) {
      return CalculateMaxRechargeValue(r->BaseValue, r->IncreaseValue, userLevel);
    }
  }
  return found ? maxValue : -1;
}

// Reads the fixed limit of the first matching entry and ignores any recharge configuration, so it
// can differ from GetMaxRechargeValue for the same currency.
int32_t FormulasManager::GetMaxCurrencyValue(const std::string& currencyId) {
  if (T() == nullptr) return -1;
  for (const auto& c : T()->currency.currencies) {
    if (c.Id == currencyId) return c.MaxValue;
  }
  return -1;
}

int32_t FormulasManager::GetRechargeIncrease(const std::string& currencyId) {
  if (T() == nullptr) return -1;
  const auto& cb = T()->currency;
  for (const auto& c : cb.currencies) {
    if (c.Id != currencyId) continue;
    // A currency that exists but has no recharge configuration ends in -1, just like an unknown
    // one.
    if (const auto* r = FindRecharge(cb.rechargeConfiguration, c.RechageConfiguration)) {
      return r->IncreaseValue;
    }
  }
  return -1;
}

// Spreads the full refill time over the maximum for this level and gives whole seconds per unit:
// 3600 seconds over 7 units is 514, with the fraction dropped.
int32_t FormulasManager::GetRechargeTime(const std::string& currencyId, int32_t userLevel) {
  if (T() == nullptr) return -1;
  const auto& cb = T()->currency;
  for (const auto& c : cb.currencies) {
    if (c.Id != currencyId) continue;
    if (const auto* r = FindRecharge(cb.rechargeConfiguration, c.RechageConfiguration)) {
      int32_t n = CalculateMaxRechargeValue(r->BaseValue, r->IncreaseValue, userLevel);
      // A maximum of 0 would divide by zero, so the time is given as 0. That differs from -1,
      // which means no tables, no such currency or no recharge configuration.
      if (n == 0) return 0;
      return static_cast<int32_t>(static_cast<int64_t>(r->SecondsToRefill) / n);
    }
  }
  return -1;
}

}  // namespace zq
