/*
 * Builds player-owned cards from catalog cards and works out their limits, stats and power through
 * FormulasManager. Each progression step comes as a pair: a Pre method computes the outcome on a
 * clone, and its counterpart copies the resulting numbers back into the live unit. Stats live in
 * three FloatStats indexed by EStatType; copying a unit rebuilds them from base values and loses
 * the modifiers, while the live progression methods only update the bases and keep them.
 */
#include "match/engine/units/unit.h"

#include <limits>
#include <typeinfo>

#include "match/engine/balancing/formulas_manager.h"
#include "match/engine/internal/float_convert.h"
#include "match/engine/internal/log.h"
#include "match/engine/units/level_up_bonus_comparer.h"
#include "match/engine/units/not_fits_requirements_unit.h"

namespace zq {

namespace {
constexpr float kMaxFloat = std::numeric_limits<float>::max();

// Relies on ATTACK, DEFENSE and PASS being 0 to 2. Any other value gives -1, which the accessors
// turn into null, so reads return 0 and modifiers are ignored.
int StatIndex(EStatType type) {
  int i = static_cast<int>(type);
  return (i >= 0 && i < 3) ? i : -1;
}
}  // namespace

Unit::Unit() : UnitBase() {
  // Gives each stat its own type and a minimum of 1; a default FloatStat is an ATTACK stat with
  // the range 0 to 0.
  SetNewUnitStats(0, 0, 0);
}

Unit::Unit(std::string unitInstanceId, const UnitBase& base, int32_t unitLevel, int32_t unitXp,
           int32_t unitStar, Rarity unitFrame, Rarity unitMetal)
    : UnitBase(base),
      instanceId(std::move(unitInstanceId)),
      level(unitLevel),
      xp(unitXp),
      star(unitStar),
      frame(unitFrame),
      metal(unitMetal) {
  // Runs after the members are set, because the formulas read star, frame, metal and level.
  DeriveFromFormulas();
}

// Only level, xp, star, frame and metal come from the record; levelMax, xpMax and the stats are
// derived again by the constructor it delegates to.
Unit::Unit(std::string unitInstanceId, const Server::Unit& serverUnit, const UnitBase& base)
    : Unit(std::move(unitInstanceId), base, serverUnit.level, serverUnit.xp, serverUnit.star,
           static_cast<Rarity>(serverUnit.frame), static_cast<Rarity>(serverUnit.metal)) {}

Unit::Unit(std::string unitInstanceId, const Server::InventoryUnitCustomData& inventoryData,
           const UnitBase& base)
    : Unit(std::move(unitInstanceId), base, inventoryData.level, inventoryData.xp,
           inventoryData.star, static_cast<Rarity>(inventoryData.frame),
           static_cast<Rarity>(inventoryData.metal)) {}

namespace {

// What a unit adds to its catalog card. The copy constructor has the card's fields from
// UnitBase's copy already; CopyFrom copies both.
void CopyOwnedFields(Unit& to, const Unit& from) {
  to.frameImage = from.frameImage;
  to.instanceId = from.instanceId;
  to.level = from.level;
  to.levelMax = from.levelMax;
  to.xp = from.xp;
  to.xpMax = from.xpMax;
  to.star = from.star;
  to.frame = from.frame;
  to.metal = from.metal;
  // Rebuilds the stats from whole-number bases, so active modifiers are not copied. The getter is
  // virtual: copying a NotFitsRequirementsUnit reads 0 for each base.
  to.SetNewUnitStats(from.GetStatBaseValue(EStatType::ATTACK),
                     from.GetStatBaseValue(EStatType::PASS),
                     from.GetStatBaseValue(EStatType::DEFENSE));
}

}  // namespace

Unit::Unit(const Unit& other) : UnitBase(other) {
  CopyOwnedFields(*this, other);
}

Unit& Unit::operator=(const Unit& other) {
  // Self-assignment must be skipped, since copying a unit onto itself would drop its modifiers.
  if (this != &other) CopyFrom(other);
  return *this;
}

void Unit::CopyFrom(const Unit& other) {
  CopyBaseFields(other);
  CopyOwnedFields(*this, other);
}

std::shared_ptr<Unit> Unit::Clone() const {
  // Makes a plain Unit even when called on a subclass.
  return std::make_shared<Unit>(*this);
}

// The parameters run attack, pass, defense, while the enumeration runs attack, defense, pass;
// swapped arguments would still compile. Replacing the FloatStats discards their modifiers. A base
// of 0 is stored as 0, but its total reads 1 because of the minimum.
void Unit::SetNewUnitStats(int32_t attack, int32_t pass, int32_t defense) {
  unitStats_[static_cast<int>(EStatType::ATTACK)] =
      FloatStat(EStatType::ATTACK, static_cast<float>(attack), 1, kMaxFloat);
  unitStats_[static_cast<int>(EStatType::DEFENSE)] =
      FloatStat(EStatType::DEFENSE, static_cast<float>(defense), 1, kMaxFloat);
  unitStats_[static_cast<int>(EStatType::PASS)] =
      FloatStat(EStatType::PASS, static_cast<float>(pass), 1, kMaxFloat);
}

void Unit::DeriveFromFormulas() {
  // levelMax depends on star alone, so it needs recalculating only when star changes.
  levelMax = FormulasManager::CalculateUnitMaxLevel(star);
  xpMax = FormulasManager::CalculateUnitXPMax(frame, level, star, metal, XPMod);
  SetNewUnitStats(FormulasManager::CalculateUnitStat(metal, frame, level, star, GetATKModifier()),
                  FormulasManager::CalculateUnitStat(metal, frame, level, star, GetPASSModifier()),
                  FormulasManager::CalculateUnitStat(metal, frame, level, star, GetDEFModifier()));
}

// Null for an unknown type; callers passing a variable type must test for it.
const FloatStat* Unit::GetFloatStat(EStatType type) const {
  int i = StatIndex(type);
  return i < 0 ? nullptr : &unitStats_[i];
}

FloatStat* Unit::MutableStat(EStatType type) {
  int i = StatIndex(type);
  return i < 0 ? nullptr : &unitStats_[i];
}

namespace {
float ByFrame(Rarity frame, float bronze, float silver, float gold) {
  switch (frame) {
    case Rarity::BRONZE:
      return bronze;
    case Rarity::SILVER:
      return silver;
    case Rarity::GOLD:
      return gold;
  }
  // An unknown frame is logged and yields -1, which then enters the stat formulas as the modifier.
  internal::LogError(internal::LogTag::Items, "Frame is not bronze, silver or gold!!");
  return -1;
}
}  // namespace

float Unit::GetATKModifier() const {
  // The frame, not the metal, selects the modifier; metal reaches the stat formula as a separate
  // argument.
  return ByFrame(frame, BATK, SATK, GATK);
}
float Unit::GetDEFModifier() const {
  return ByFrame(frame, BDEF, SDEF, GDEF);
}
float Unit::GetPASSModifier() const {
  return ByFrame(frame, BPASS, SPASS, GPASS);
}

void Unit::ApplyStatModifier(const StatModifier& m) {
  if (FloatStat* s = MutableStat(m.statType)) s->Apply(m);
}

void Unit::RemoveStatModifier(const StatModifier& m) {
  if (FloatStat* s = MutableStat(m.statType)) s->Remove(m);
}

void Unit::RemoveAllStatModifiers() {
  // Dereferenced without a null test, so allStats may hold only the three known types.
  for (EStatType t : allStats) MutableStat(t)->RemoveAll();
}

int32_t Unit::GetStatBaseValue(EStatType type) const {
  const FloatStat* s = GetFloatStat(type);
  return s == nullptr ? 0 : internal::TruncToInt(s->baseValue());
}

int32_t Unit::GetStatModValue(EStatType type) const {
  const FloatStat* s = GetFloatStat(type);
  // Base, modifier and total are each truncated separately, so they may not add up: base 10 with
  // -25 percent totals 7.5 and shows 7, while the modifier -2.5 shows -2.
  return s == nullptr ? 0 : internal::TruncToInt(s->modValue());
}

int32_t Unit::GetAreaStat(EStatType type) const {
  const FloatStat* s = GetFloatStat(type);
  return s == nullptr ? 0 : internal::TruncToInt(s->totalValue());
}

float Unit::GetTotalPower() const {
  // Uses the totals with modifiers, while GetBasePower uses the bases. Both write
  // lastCalculedPower, so it holds the result of whichever ran last.
  lastCalculedPower = FormulasManager::CalculateUnitPower(
      GetAreaStat(EStatType::ATTACK), GetAreaStat(EStatType::PASS), GetAreaStat(EStatType::DEFENSE),
      unitType);
  return lastCalculedPower;
}

float Unit::GetBasePower() const {
  lastCalculedPower = FormulasManager::CalculateUnitPower(
      GetStatBaseValue(EStatType::ATTACK), GetStatBaseValue(EStatType::PASS),
      GetStatBaseValue(EStatType::DEFENSE), unitType);
  return lastCalculedPower;
}

// Previews adding XP and leaves this unit unchanged. The result carries no stat modifiers, because
// it starts as a clone.
std::shared_ptr<Unit> Unit::PreImprove(int32_t xpToAdd) const {
  // Summed in 64 bits so that a large xpToAdd cannot overflow.
  int64_t total = static_cast<int64_t>(xp) + xpToAdd;
  int32_t lvl = level;
  int32_t cap = xpMax;
  // Pays for one level per pass and carries the rest over. With xp 50, xpMax 100 and 200 added,
  // total is 250; one level leaves 150, and if the next level costs 120, a second leaves 30.
  // Reaching the cap exactly also levels up.
  while (cap <= total && lvl < levelMax) {
    lvl += 1;
    int32_t next = FormulasManager::CalculateUnitXPMax(frame, lvl, star, metal, XPMod);
    // Subtracts the cost of the level just completed, so cap may take the new level's cost only
    // afterwards.
    total -= cap;
    cap = next;
  }
  auto copy = Clone();
  copy->level = lvl;
  copy->xpMax = cap;
  // At the maximum level the bar is shown full and any XP left over is lost. When the loop stops
  // below it, total is less than cap.
  copy->xp = lvl == levelMax ? cap : static_cast<int32_t>(total);
  // The level was set directly, so each base has to be recalculated for lvl here.
  copy->MutableStat(EStatType::ATTACK)
      ->UpdateBaseValue(static_cast<float>(
          FormulasManager::CalculateUnitStat(metal, frame, lvl, star, copy->GetATKModifier())));
  copy->MutableStat(EStatType::DEFENSE)
      ->UpdateBaseValue(static_cast<float>(
          FormulasManager::CalculateUnitStat(metal, frame, lvl, star, copy->GetDEFModifier())));
  copy->MutableStat(EStatType::PASS)
      ->UpdateBaseValue(static_cast<float>(
          FormulasManager::CalculateUnitStat(metal, frame, lvl, star, copy->GetPASSModifier())));
  return copy;
}

// Takes the preview's numbers one by one instead of assigning the preview, which would wipe the
// modifiers on this unit. levelMax needs no update because star is unchanged.
Unit& Unit::Improve(int32_t xpToAdd) {
  auto preview = PreImprove(xpToAdd);
  xp = preview->xp;
  xpMax = preview->xpMax;
  level = preview->level;
  for (EStatType t : allStats) {
    MutableStat(t)->UpdateBaseValue(static_cast<float>(preview->GetStatBaseValue(t)));
  }
  return *this;
}

// Previews one more star: level returns to 1 and xp to 0, with no XP carried over.
std::shared_ptr<Unit> Unit::PreRankUp() const {
  auto copy = Clone();
  copy->level = 1;
  copy->star = star + 1;
  copy->xp = 0;
  // Read from copy->star, so it must follow the increment above.
  copy->levelMax = FormulasManager::CalculateUnitMaxLevel(copy->star);
  copy->xpMax = FormulasManager::CalculateUnitXPMax(frame, 1, copy->star, metal, XPMod);
  copy->SetNewUnitStats(
      FormulasManager::CalculateUnitStat(metal, frame, 1, copy->star, copy->GetATKModifier()),
      FormulasManager::CalculateUnitStat(metal, frame, 1, copy->star, copy->GetPASSModifier()),
      FormulasManager::CalculateUnitStat(metal, frame, 1, copy->star, copy->GetDEFModifier()));
  return copy;
}

Unit& Unit::RankUp() {
  auto preview = PreRankUp();
  xp = preview->xp;
  xpMax = preview->xpMax;
  level = preview->level;
  levelMax = preview->levelMax;
  star = preview->star;
  // Changes only the bases; FloatStat recalculates the totals with the modifiers still applied.
  for (EStatType t : allStats) {
    MutableStat(t)->UpdateBaseValue(static_cast<float>(preview->GetStatBaseValue(t)));
  }
  return *this;
}

// Previews the next metal value: level and star return to 1 and xp to 0, while the frame and its
// modifiers stay the same.
std::shared_ptr<Unit> Unit::PrePromote() const {
  auto copy = Clone();
  Rarity next = static_cast<Rarity>(static_cast<int32_t>(metal) + 1);
  copy->level = 1;
  copy->star = 1;
  copy->xp = 0;
  copy->metal = next;
  // A constant here, so a change to CalculateUnitMaxLevel does not reach promoted units.
  copy->levelMax = 10;
  copy->xpMax = FormulasManager::CalculateUnitXPMax(frame, 1, 1, next, XPMod);
  // Uses next rather than metal, because metal still holds this unit's old value.
  copy->SetNewUnitStats(
      FormulasManager::CalculateUnitStat(next, frame, 1, 1, copy->GetATKModifier()),
      FormulasManager::CalculateUnitStat(next, frame, 1, 1, copy->GetPASSModifier()),
      FormulasManager::CalculateUnitStat(next, frame, 1, 1, copy->GetDEFModifier()));
  return copy;
}

std::shared_ptr<Unit> Unit::Promote() {
  auto preview = PrePromote();
  xp = preview->xp;
  xpMax = preview->xpMax;
  level = preview->level;
  levelMax = preview->levelMax;
  star = preview->star;
  metal = preview->metal;
  for (EStatType t : allStats) {
    MutableStat(t)->UpdateBaseValue(static_cast<float>(preview->GetStatBaseValue(t)));
  }
  // Returns the preview, a separate object without modifiers, where Improve and RankUp return this
  // unit. Later changes to one do not affect the other.
  return preview;
}

Unit::LevelUpBonus Unit::GetLevelUpBonus(const Unit* unitToLevelUp) const {
  // This unit is the one giving the bonus; a null unitToLevelUp gives NONE.
  return LevelUpBonusComparer().Compare(this, unitToLevelUp);
}

bool Unit::FitsLeagueMinRequirements(int32_t minStar, Rarity minMetal) const {
  // Metal outranks star: a higher metal passes with any star, and stars count only when the metals
  // are equal. With equal metals, star 2 against minStar 3 fails.
  return metal > minMetal || (metal >= minMetal && star >= minStar);
}

bool Unit::FitsLeagueMaxRequirements(int32_t maxStar, Rarity maxMetal) const {
  // Mirror of the minimum test: a lower metal passes with any star, and an equal one needs star at
  // or below maxStar.
  return metal < maxMetal || (metal == maxMetal && star <= maxStar);
}

Unit& Unit::ForceToFitLeagueRequirements(int32_t minStar, Rarity minMetal, int32_t maxStar,
                                         Rarity maxMetal) {
  // A unit within both limits is returned untouched.
  if (FitsLeagueMinRequirements(minStar, minMetal) &&
      FitsLeagueMaxRequirements(maxStar, maxMetal)) {
    return *this;
  }
  if (metal < minMetal) {
    metal = minMetal;
  } else if (metal > maxMetal) {
    metal = maxMetal;
  }
  return *this;
}

std::shared_ptr<NotFitsRequirementsUnit> Unit::GetNotFitsRequirementsUnit() const {
  // Builds a separate object, so this unit keeps its own stats and modifiers.
  return std::make_shared<NotFitsRequirementsUnit>(*Clone());
}

bool Unit::Equals(const Item& other) const {
  // An item that is not a Unit gives a null cast and compares unequal. Two copies of one catalog
  // card share an id but differ by instanceId.
  const Unit* u = dynamic_cast<const Unit*>(&other);
  if (u == nullptr) return false;
  return instanceId == u->instanceId;
}

size_t Unit::GetHashCode() const {
  // Hashes instanceId, the key Equals compares, so equal units share a hash.
  return std::hash<std::string>{}(instanceId);
}

std::string Unit::ToString() const {
  // A default-constructed unit has no id and prints as "Empty".
  if (id.empty()) return "Empty";
  // Shows totals with modifiers. The three named types always have a valid index, so the pointers
  // need no test.
  return "[Unit] InstanceId: " + instanceId + ", UnitId: " + id +
         ", atk: " + internal::FloatToText(GetFloatStat(EStatType::ATTACK)->totalValue()) +
         ", pass: " + internal::FloatToText(GetFloatStat(EStatType::PASS)->totalValue()) +
         ", def: " + internal::FloatToText(GetFloatStat(EStatType::DEFENSE)->totalValue()) +
         ", xpMax: " + std::to_string(xpMax) + ", levelMax: " + std::to_string(levelMax);
}

std::string Unit::ToUnitsString(const std::vector<std::shared_ptr<Unit>>& units) {
  std::string out;
  for (size_t i = 0; i < units.size(); ++i) {
    const Unit* u = units[i].get();
    // Empty slots are skipped but still counted: with a null at index 0, the first unit printed
    // has Position = 1.
    if (u == nullptr) continue;
    out += "[" + u->id + ", Position = " + std::to_string(i) +
           ", Lvl = " + std::to_string(u->level) + " , Frame = " + zq::ToString(u->frame) +
           " , Metal = " + zq::ToString(u->metal) + " , Star = " + std::to_string(u->star) + "] ";
  }
  return out;
}

}  // namespace zq
