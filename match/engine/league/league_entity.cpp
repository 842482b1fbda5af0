#include "match/engine/league/league_entity.h"

#include "match/engine/units/unit.h"

namespace zq {

bool LeagueEntity::UnitFitsRequirements(const Unit& unit) const {
  return unit.FitsLeagueMinRequirements(minUnit_.star, minUnit_.metal) &&
         unit.FitsLeagueMaxRequirements(maxUnit_.star, maxUnit_.metal);
}

bool LeagueEntity::LineUpUnitsFitsRequirements(
    const std::vector<std::shared_ptr<Unit>>& units) const {
  for (const auto& u : units) {
    if (u != nullptr && !UnitFitsRequirements(*u)) return false;
  }
  return true;
}

}  // namespace zq
