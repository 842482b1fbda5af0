// ISynergyTarget: what a formation's synergy rules read and change on a line-up.
//
// The rules check the units in their slots (and, in a league, whether the units fit it) and add
// stat modifiers to slots or field areas. The line-up model implements this, so the rules know
// nothing of how a line-up evaluates itself. Not a general line-up interface: screens use
// ILineUp.
#pragma once

#include <memory>
#include <vector>

#include "frame/global/global_values.h"
#include "match/engine/units/stat_modifier.h"

namespace zq {

class LeagueEntity;
class Unit;

class ISynergyTarget {
 public:
  virtual ~ISynergyTarget() = default;

  // The 24 slots, empty ones null.
  virtual const std::vector<std::shared_ptr<Unit>>& GetUnits() const = 0;
  // The unit in a slot; nullptr for an empty slot or one off the grid.
  virtual std::shared_ptr<Unit> GetUnitAtPosition(int slot) const = 0;
  // The league the line-up plays in; nullptr outside a league.
  virtual const std::shared_ptr<zq::LeagueEntity>& LeagueEntity() const = 0;
  // Adds a modifier to the unit in a slot, to a row or to a field area; refresh re-evaluates.
  virtual void ApplyModifier(int slot, const StatModifier& m, bool refresh) = 0;
  virtual void ApplyModifier(ERowAreas row, const StatModifier& m, bool refresh) = 0;
  virtual void ApplyModifier(EFieldAreas area, const StatModifier& m, bool refresh) = 0;
};

}  // namespace zq
