/*
 * Both variants start from the line-up minus the chosen unit. The half-time one uses that list
 * only while a substitution is left; after that it walks the squad and refuses each unit that no
 * exception lets in.
 */
#include "economy/substitution/uc_generate_invalid_substitution_units.h"

#include "backend/match/ds_cache_half_time.h"
#include "frame/locator/unique_instance_locator.h"

namespace zq {

namespace {
// Two nulls count as the same unit, which lets an empty slot match an empty entry.
bool SameUnit(const std::shared_ptr<Unit>& a, const std::shared_ptr<Unit>& b) {
  if (!a || !b) return !a && !b;
  return a->instanceId == b->instanceId;
}
}  // namespace

UC_GenerateInvalidSubstitutionUnits::Units UC_GenerateInvalidSubstitutionUnits::LineUpWithout(
    const LineUp& lineUp, const std::shared_ptr<Unit>& originalUnit) {
  Units units = lineUp.GetUnits();
  for (auto it = units.begin(); it != units.end(); ++it) {
    if (SameUnit(*it, originalUnit)) {
      units.erase(it);
      // One entry only: other empty entries stay, and erase has made the iterator invalid.
      break;
    }
  }
  return units;
}

void UC_GenerateInvalidSubstitutionUnits::GenerateInvalidSubstitutionUnits(
    Units& invalidUnits, const LineUp& actualLineUp, const Units&,
    const std::shared_ptr<Unit>& originalUnit) {
  invalidUnits = LineUpWithout(actualLineUp, originalUnit);
}

void UC_GenerateInvalidSubstitutionUnitsHalfTime::GenerateInvalidSubstitutionUnits(
    Units& invalidUnits, const LineUp& actualLineUp, const Units& playerSquad,
    const std::shared_ptr<Unit>& originalUnit) {
  auto halfTime = std::make_shared<R_HalfTime>();
  if (halfTime->AvailableSubstitutions() >= 1) {
    invalidUnits = LineUpWithout(actualLineUp, originalUnit);
    return;
  }
  // False for an empty slot, so the wider choice below does not apply to it.
  const bool cameIn =
      originalUnit && !halfTime->ContainsUnitOnInitialUnits(originalUnit->instanceId);
  invalidUnits.clear();
  invalidUnits.reserve(playerSquad.size());
  for (const auto& unit : playerSquad) {
    if (!unit || halfTime->ContainsUnitOnChangedUnits(unit->instanceId) ||
        SameUnit(unit, originalUnit)) {
      continue;
    }
    // With none left and B, who came in for A, chosen: A is skipped above, bench unit C here, and
    // fielded D is refused.
    if (cameIn && !halfTime->ContainsUnitOnInitialUnits(unit->instanceId) &&
        !actualLineUp.ContainsUnit(unit.get())) {
      continue;
    }
    invalidUnits.push_back(unit);
  }
}

}  // namespace zq
