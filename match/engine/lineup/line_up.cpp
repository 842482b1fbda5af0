/*
 * Holds the units of a line-up by slot and derives row and field-area strengths from them. Changes
 * to units or formation end in RefreshSynergies, which strips old modifiers, applies position
 * bonuses and the formation's rules, then sums units into rows and rows into areas. Single
 * modifiers take a shorter path that only redoes the sums, and they last until the next full
 * refresh. Callers that pass refresh as false leave the sums outdated until a later call
 * recomputes them.
 */
#include "match/engine/lineup/line_up.h"

#include <limits>
#include <stdexcept>

#include "match/engine/internal/float_convert.h"
#include "match/engine/internal/log.h"

namespace zq {

namespace {

constexpr int32_t FORMATION_SIZE = GlobalValues::Formation::FORMATION_SIZE;
using App = EStatModifierApplicationType;
constexpr float kNoZoneLimit = std::numeric_limits<float>::max();

// One handler serves all line-ups. As a function-local static it is built on first use, so a
// line-up created during static initialisation still finds it constructed.
LineUp::InvalidLineUpHandler& Handler() {
  static LineUp::InvalidLineUpHandler handler;
  return handler;
}

// Maps an area to its place in fieldAreaValues_, or to -1 for a value outside 0 to 2, which
// callers taking an area from outside check before indexing.
int AreaIndex(EFieldAreas area) {
  int i = static_cast<int>(area);
  return (i >= 0 && i < 3) ? i : -1;
}

}  // namespace

const StatModifier LineUp::DefaultAttackBonus{App::MULTIPLICATIVE, EStatType::ATTACK, 100};
const StatModifier LineUp::DefaultPassBonus{App::MULTIPLICATIVE, EStatType::PASS, 100};
const StatModifier LineUp::DefaultDefenseBonus{App::MULTIPLICATIVE, EStatType::DEFENSE, 100};
const StatModifier LineUp::DefaultGoalkeeperBonus{App::MULTIPLICATIVE, EStatType::DEFENSE, 100};
const StatModifier LineUp::DefaultGoalkeeperPenaulty{App::MULTIPLICATIVE, EStatType::DEFENSE, -90};

void LineUp::SetInvalidLineUpHandler(InvalidLineUpHandler handler) {
  Handler() = std::move(handler);
}

LineUp::LineUp(int lineUpId, std::shared_ptr<Formation> lineUpFormation, const Units& units,
               bool isCopyFormationToCreateLeagueLineUp)
    : id_(lineUpId),
      formation_(lineUpFormation != nullptr ? std::move(lineUpFormation)
                                            : std::make_shared<Formation>()),
      isCopyFormationToCreateLeagueLineUp_(isCopyFormationToCreateLeagueLineUp) {
  for (ZoneValues& row : rowAreaValues_) row = ZoneValues(0, kNoZoneLimit);
  for (ZoneValues& area : fieldAreaValues_) area = ZoneValues(1, kNoZoneLimit);
  synergyFeedbackData_.reserve(20);
  // A line-up copied for a league skips this check. A failed check does not stop construction: the
  // error is kept in validityError_ and goes to the handler if one is set, otherwise to the log,
  // and the units are still placed.
  if (!isCopyFormationToCreateLeagueLineUp_ && !formation_->AreValidUnitsForFormation(units)) {
    validityError_ = ZqError(ZqErrorCode::GetLineUpFailed,
                             "LineUp is invalid and we can't fix it.\n" + formation_->ToString() +
                                 "\nUnits: (" + Unit::ToUnitsString(units) + ")",
                             Server::EErrorCodes::UNKNOWN);
    if (Handler()) {
      Handler()(*validityError_);
    } else {
      internal::LogError(internal::LogTag::Default, validityError_->ToString());
    }
  }
  units_.reserve(FORMATION_SIZE);
  for (size_t i = 0; i < units.size() && i < static_cast<size_t>(FORMATION_SIZE); ++i) {
    // Cloned because a refresh strips and adds modifiers on the units held here, which must not
    // change the caller's objects.
    units_.push_back(units[i] != nullptr ? units[i]->Clone() : nullptr);
  }
  // Pads a short list with empty slots, while the loop above ignores entries past the formation
  // size. From here on units_ has exactly FORMATION_SIZE entries, which the slot loops rely on
  // when they index without a bounds check.
  units_.resize(FORMATION_SIZE);
  instanceIds_.resize(FORMATION_SIZE);
  RefreshSynergies();
}

// --- Reading ---

std::shared_ptr<Unit> LineUp::GetUnitAtPosition(int slot) const {
  return IsSlot(slot) ? units_[slot] : nullptr;
}

int LineUp::GetUnitPosition(const Unit* unit) const {
  if (unit == nullptr) return -1;
  for (int i = 0; i < FORMATION_SIZE; ++i) {
    // Compares instance ids, not pointers, so a clone or an updated version of a unit finds the
    // slot of the one held here. If an id occurs twice, the lowest slot wins.
    if (units_[i] != nullptr && units_[i]->instanceId == unit->instanceId) return i;
  }
  return -1;
}

bool LineUp::ContainsUnit(const Unit* unit) const {
  return GetUnitPosition(unit) >= 0;
}

// Refills a member and returns a reference to it, so a result kept by the caller changes with the
// next call. GetUnitInstanceIds builds a separate list instead. Empty slots give empty strings,
// which keeps index and slot equal.
const std::vector<std::string>& LineUp::GetInstanceIds() {
  for (int i = 0; i < FORMATION_SIZE; ++i) {
    if (units_[i] != nullptr) {
      instanceIds_[i] = units_[i]->instanceId;
    } else {
      instanceIds_[i].clear();
    }
  }
  return instanceIds_;
}

std::set<std::string> LineUp::GetInstanceIdsSet() const {
  std::set<std::string> ids;
  for (const auto& u : units_) {
    if (u != nullptr) ids.insert(u->instanceId);
  }
  return ids;
}

std::vector<std::string> LineUp::GetUnitInstanceIds() const {
  std::vector<std::string> ids(FORMATION_SIZE);
  for (int i = 0; i < FORMATION_SIZE; ++i) {
    if (units_[i] != nullptr) ids[i] = units_[i]->instanceId;
  }
  return ids;
}

const ZoneValues& LineUp::RowAreaValues(ERowAreas row) const {
  int i = GlobalValues::Formation::RowToInt(row);
  // The reference getters throw for an unknown row or area because they have no value to refer to;
  // GetFieldAreaValue answers -1 instead.
  if (i < 0) throw std::out_of_range("row");
  return rowAreaValues_[i];
}

const ZoneValues& LineUp::FieldAreaValues(EFieldAreas area) const {
  int i = AreaIndex(area);
  if (i < 0) throw std::out_of_range("pFieldArea");
  return fieldAreaValues_[i];
}

float LineUp::GetFieldAreaValue(EFieldAreas area, EStatType stat) const {
  int i = AreaIndex(area);
  if (i < 0) return -1;
  const FloatStat* s = fieldAreaValues_[i].Get(stat);
  return s == nullptr ? -1 : s->totalValue();
}

Area LineUp::GetAreaStats(EFieldAreas area) const {
  const ZoneValues& z = FieldAreaValues(area);
  float offense = area == EFieldAreas::ATTACK ? z.attack.totalValue() : z.pass.totalValue();
  return Area(offense, z.defense.totalValue());
}

AreasByField LineUp::GetAreas() const {
  AreasByField areas;
  areas.reserve(3);
  for (EFieldAreas a : allFieldAreas) areas.emplace_back(a, GetAreaStats(a));
  return areas;
}

float LineUp::GetTotalStatValue(EStatType stat) const {
  float total = 0;
  for (EFieldAreas a : allFieldAreas) total += GetFieldAreaValue(a, stat);
  return total;
}

float LineUp::GetAvarageStatValue(EStatType stat) const {
  return GetTotalStatValue(stat) / 3.0f;
}

// Averages over filled slots only, so an empty slot does not lower the result, and drops the
// fraction: powers 70, 75 and 81 sum to 226, a third of that is 75.33, and the result is 75.
float LineUp::GetTotalPower() const {
  float sum = 0;
  int count = 0;
  for (const auto& u : units_) {
    if (u == nullptr) continue;
    sum += u->GetTotalPower();
    ++count;
  }
  // An empty line-up would otherwise divide by zero.
  if (count == 0) return 0;
  return static_cast<float>(internal::FloorToInt(sum / static_cast<float>(count)));
}

std::string LineUp::ToString() const {
  return "Formation: " + formation_->ToString() + ", Units: " + ToUnitsString();
}

std::string LineUp::ToUnitsString() const {
  return Unit::ToUnitsString(units_);
}

std::string LineUp::PowerToString() const {
  return "Attack[" + fieldAreaValues_[AreaIndex(EFieldAreas::ATTACK)].ToString() + "] Midfield[" +
         fieldAreaValues_[AreaIndex(EFieldAreas::MIDFIELD)].ToString() + "] Defense[" +
         fieldAreaValues_[AreaIndex(EFieldAreas::DEFENSE)].ToString() + "]";
}

// --- Changing ---

bool LineUp::SetUnit(const std::shared_ptr<Unit>& unit, int slot) {
  if (!IsSlot(slot)) return false;
  units_[slot] = unit != nullptr ? unit->Clone() : nullptr;
  RefreshSynergies();
  return true;
}

bool LineUp::SwapUnits(const std::shared_ptr<Unit>& unit1, const std::shared_ptr<Unit>& unit2,
                       int slot1, int slot2) {
  if (!IsSlot(slot1) || !IsSlot(slot2) || unit1 == nullptr || unit2 == nullptr) return false;
  // Both clones are made before either slot is written. The parameters are references and may
  // refer to the entries of units_ themselves, so writing slot2 first could replace unit2 before
  // it was read. The first unit goes to slot2 and the second to slot1.
  auto first = unit1->Clone();
  auto second = unit2->Clone();
  units_[slot2] = std::move(first);
  units_[slot1] = std::move(second);
  RefreshSynergies();
  return true;
}

// Finds the slot by instance id and puts a clone of the given unit there, so a changed unit
// replaces its older self. Nothing changes when the id is not in the line-up.
bool LineUp::TryUpdateUnit(const Unit& unit) {
  int slot = GetUnitPosition(&unit);
  if (slot < 0) return false;
  units_[slot] = unit.Clone();
  RefreshSynergies();
  return true;
}

void LineUp::RemoveUnit(int slot, bool refresh) {
  if (!IsSlot(slot) || units_[slot] == nullptr) return;
  // Others may still share this unit through GetUnitAtPosition, so the modifiers gained here are
  // taken off before the slot lets go of it.
  units_[slot]->RemoveAllStatModifiers();
  units_[slot] = nullptr;
  if (refresh) RefreshSynergies();
}

void LineUp::RemoveAllUnits() {
  // Each removal skips its own refresh, so the rules run once at the end and not once per slot.
  for (int i = 0; i < FORMATION_SIZE; ++i) RemoveUnit(i, false);
  RefreshSynergies();
}

bool LineUp::RemoveUnitByID(const std::string& instanceId) {
  // Searches from the last slot down and removes one unit at most; with a repeated id the highest
  // slot is emptied.
  for (int i = FORMATION_SIZE - 1; i >= 0; --i) {
    if (units_[i] != nullptr && units_[i]->instanceId == instanceId) {
      RemoveUnit(i, true);
      return true;
    }
  }
  return false;
}

// Moves the units into the valid slots of the new formation, keeping their slot order. Units in
// slots 0, 2 and 5 with valid slots 0, 1 and 3 end up in 0, 1 and 3. A null formation changes
// nothing.
void LineUp::SetNewFormation(std::shared_ptr<Formation> newFormation) {
  if (newFormation == nullptr) return;
  auxUnitList_.assign(FORMATION_SIZE, nullptr);
  int cursor = 0;
  for (int slot = 0; slot < FORMATION_SIZE; ++slot) {
    if (!newFormation->IsValidPosition(slot)) continue;
    while (cursor < FORMATION_SIZE && units_[cursor] == nullptr) ++cursor;
    // No units are left to place, so the remaining slots stay empty.
    if (cursor >= FORMATION_SIZE) break;
    auxUnitList_[slot] = std::move(units_[cursor]);
    ++cursor;
  }
  units_.swap(auxUnitList_);
  // After the swap this list holds the old slots. Clearing it releases units for which the new
  // formation had no valid slot.
  auxUnitList_.assign(FORMATION_SIZE, nullptr);
  // Must precede the refresh, which applies the rules of formation_ to the slots just filled.
  formation_ = std::move(newFormation);
  RefreshSynergies();
}

void LineUp::ApplyModifier(int slot, const StatModifier& m, bool refresh) {
  if (!IsSlot(slot) || units_[slot] == nullptr) return;
  units_[slot]->ApplyStatModifier(m);
  // Only the sums are redone. RefreshSynergies would strip the modifier that was just applied.
  if (refresh) RecomputeRowsAndAreas();
}

void LineUp::ApplyModifier(ERowAreas row, const StatModifier& m, bool refresh) {
  // An unknown row is ignored. A known one carries the change into the areas it feeds, because the
  // recompute below reads the row totals.
  if (ZoneValues* z = MutableRow(row)) z->ApplyModifier(m);
  if (refresh) RecomputeRowsAndAreas();
}

void LineUp::ApplyModifier(EFieldAreas area, const StatModifier& m, bool refresh) {
  if (ZoneValues* z = MutableArea(area)) z->ApplyModifier(m);
  if (refresh) RecomputeRowsAndAreas();
}

void LineUp::RemoveModifier(int slot, const StatModifier& m, bool refresh) {
  if (!IsSlot(slot) || units_[slot] == nullptr) return;
  units_[slot]->RemoveStatModifier(m);
  if (refresh) RecomputeRowsAndAreas();
}

void LineUp::RemoveModifier(ERowAreas row, const StatModifier& m, bool refresh) {
  if (ZoneValues* z = MutableRow(row)) z->RemoveModifier(m);
  if (refresh) RecomputeRowsAndAreas();
}

void LineUp::RemoveModifier(EFieldAreas area, const StatModifier& m, bool refresh) {
  if (ZoneValues* z = MutableArea(area)) z->RemoveModifier(m);
  if (refresh) RecomputeRowsAndAreas();
}

// --- Copying ---

std::shared_ptr<LineUp> LineUp::Clone(int newId) const {
  // Goes through the constructor, so the copy gets its own units and a fresh evaluation, and
  // modifiers applied one by one to this line-up are not carried over. The formation object is
  // shared.
  auto copy =
      std::make_shared<LineUp>(newId, formation_, units_, isCopyFormationToCreateLeagueLineUp_);
  copy->leagueEntity_ = leagueEntity_;
  return copy;
}

// Unlike Clone, this takes over the unit pointers and the computed row and area values as they
// stand, so both line-ups refer to the same units and no rules are run.
void LineUp::CopyFrom(const LineUp& other) {
  if (this == &other) return;
  id_ = other.id_;
  units_ = other.units_;
  formation_ = other.formation_;
  rowAreaValues_ = other.rowAreaValues_;
  fieldAreaValues_ = other.fieldAreaValues_;
}

std::shared_ptr<LineUp> LineUp::MakeUpToFitLeagueRequirements(int32_t minStar, Rarity minMetal,
                                                              int32_t maxStar,
                                                              Rarity maxMetal) const {
  // The units are forced into range on a clone, so those of this line-up keep their star and
  // metal.
  auto copy = Clone(id_);
  for (auto& u : copy->units_) {
    if (u != nullptr) u->ForceToFitLeagueRequirements(minStar, minMetal, maxStar, maxMetal);
  }
  return copy;
}

// --- Evaluation ---

void LineUp::ApplyDefaultModifiers(int slot, Unit& unit) {
  // Slot 0 is the goal: a goalkeeper there gets the bonus, anyone else the penalty. The early
  // return keeps it out of the row bonuses below, which reward only a type matching its row; a
  // mismatch outside the goal costs nothing here.
  if (slot == 0) {
    unit.ApplyStatModifier(unit.unitType == EUnitType::GOALKEEPER ? DefaultGoalkeeperBonus
                                                                  : DefaultGoalkeeperPenaulty);
    return;
  }
  ERowAreas row = GlobalValues::Formation::GetRowByPosition(slot);
  if (row == ERowAreas::DEFENSE && unit.unitType == EUnitType::DEFENDER) {
    unit.ApplyStatModifier(DefaultDefenseBonus);
  } else if (row == ERowAreas::MIDFIELD && unit.unitType == EUnitType::MIDFIELDER) {
    unit.ApplyStatModifier(DefaultPassBonus);
  } else if (row == ERowAreas::ATTACK && unit.unitType == EUnitType::FORWARD) {
    unit.ApplyStatModifier(DefaultAttackBonus);
  }
}

void LineUp::RefreshSynergies() {
  for (int slot = 0; slot < FORMATION_SIZE; ++slot) {
    Unit* u = units_[slot].get();
    if (u == nullptr) continue;
    // Old modifiers go first, otherwise each refresh would stack another position bonus on the
    // same unit.
    u->RemoveAllStatModifiers();
    ApplyDefaultModifiers(slot, *u);
  }
  for (ZoneValues& row : rowAreaValues_) {
    for (EStatType t : Unit::allStats) row.RemoveAllModifiers(t);
  }
  for (EFieldAreas a : allFieldAreas) {
    for (EStatType t : Unit::allStats) fieldAreaValues_[AreaIndex(a)].RemoveAllModifiers(t);
  }
  synergyFeedbackData_.clear();
  // Runs after units, rows and areas have been stripped, so that what the rules apply survives,
  // and before the recompute, so that it enters the sums.
  formation_->ApplyRules(*this, synergyFeedbackData_);
  RecomputeRowsAndAreas();
}

void LineUp::RecomputeRowsAndAreas() {
  using F = GlobalValues::Formation;
  for (ERowAreas row : F::kAllRows) {
    // Unit stats are summed as 64-bit integers and turned into float once per row, so rounding
    // does not build up from unit to unit.
    int64_t atk = 0, pass = 0, def = 0;
    for (int slot = F::FormationRowStartIndex(row); slot <= F::FormationRowEndIndex(row); ++slot) {
      const Unit* u = units_[slot].get();
      if (u == nullptr) continue;
      atk += u->GetAreaStat(EStatType::ATTACK);
      pass += u->GetAreaStat(EStatType::PASS);
      def += u->GetAreaStat(EStatType::DEFENSE);
    }
    ZoneValues& z = rowAreaValues_[F::RowToInt(row)];
    z.attack.UpdateBaseValue(static_cast<float>(atk));
    z.pass.UpdateBaseValue(static_cast<float>(pass));
    z.defense.UpdateBaseValue(static_cast<float>(def));
  }
  // Areas come after the rows because they add up row totals, modifiers included, and not the
  // plain unit sums.
  for (EFieldAreas area : {EFieldAreas::DEFENSE, EFieldAreas::MIDFIELD, EFieldAreas::ATTACK}) {
    int32_t mask = F::FieldAreaRowMask(area);
    float atk = 0, pass = 0, def = 0;
    for (ERowAreas row : F::kAllRows) {
      // Each row is a bit in the area's mask. With a mask of 6, rows valued 2 and 4 count and a
      // row valued 1 is skipped. A row whose bit is in several masks counts in each of those
      // areas.
      if ((mask & static_cast<int32_t>(row)) == 0) continue;
      const ZoneValues& z = rowAreaValues_[F::RowToInt(row)];
      atk += z.attack.totalValue();
      pass += z.pass.totalValue();
      def += z.defense.totalValue();
    }
    ZoneValues& target = fieldAreaValues_[AreaIndex(area)];
    target.attack.UpdateBaseValue(atk);
    target.pass.UpdateBaseValue(pass);
    target.defense.UpdateBaseValue(def);
  }
}

// Returns null for an unknown row, which lets the modifier methods ignore it where RowAreaValues
// would throw.
ZoneValues* LineUp::MutableRow(ERowAreas row) {
  int i = GlobalValues::Formation::RowToInt(row);
  return i < 0 ? nullptr : &rowAreaValues_[i];
}

ZoneValues* LineUp::MutableArea(EFieldAreas area) {
  int i = AreaIndex(area);
  return i < 0 ? nullptr : &fieldAreaValues_[i];
}

}  // namespace zq
