/*
 * Values catalog cards at many levels and rarities and prints the averages as a table. DoIt drives
 * the rest: it gathers the bases with SelectAppeal, then calls Calculate for each row, which makes
 * a temporary card of every base with CreateUnit and values it with Power. No state is kept
 * between calls.
 */
#include "tooling/diagnostics/catalog_unit_power_tool.h"

#include <array>
#include <sstream>
#include <utility>

#include "frame/logging/logger_util.h"

namespace zq {

std::vector<UnitBase> CatalogUnitPowerTool::SelectAppeal(const std::vector<UnitBase>& pAllUnits,
                                                         int32_t pAppeal) {
  std::vector<UnitBase> selected;
  for (const UnitBase& base : pAllUnits) {
    if (base.appeal == pAppeal) selected.push_back(base);
  }
  return selected;
}

Unit CatalogUnitPowerTool::CreateUnit(const UnitBase& pUnitBase, int32_t pLevel, int32_t pStar,
                                      int32_t pFrame, int32_t pMetal) {
  // The casts check nothing, so pFrame and pMetal must be numeric values of Rarity; the table
  // passes 1 to 3.
  return Unit("temp", pUnitBase, pLevel, 0, pStar, static_cast<Rarity>(pFrame),
              static_cast<Rarity>(pMetal));
}

float CatalogUnitPowerTool::Power(const Unit& unit) {
  const float attack = static_cast<float>(unit.GetStatBaseValue(EStatType::ATTACK));
  const float defense = static_cast<float>(unit.GetStatBaseValue(EStatType::DEFENSE));
  const float pass = static_cast<float>(unit.GetStatBaseValue(EStatType::PASS));
  switch (unit.unitType) {
    case EUnitType::GOALKEEPER:
    case EUnitType::DEFENDER:
      // A defender with defence 100 and pass 40 is worth 100 + 20 = 120; attack does not count.
      return defense + 0.5f * pass;
    case EUnitType::MIDFIELDER:
      return pass + 0.5f * defense;
    case EUnitType::FORWARD:
      return attack + 0.5f * defense;
  }
  // A type outside the four cases is worth 0 but still counts in Calculate's divisor, which lowers
  // the average.
  return 0.f;
}

float CatalogUnitPowerTool::Calculate(const std::vector<UnitBase>& pBaseUnits, int32_t pLevel,
                                      int32_t pStar, int32_t pFrame, int32_t pMetal) {
  // Without this, an empty list would divide 0 by 0 and give NaN.
  if (pBaseUnits.empty()) return 0.f;
  float total = 0.f;
  for (const UnitBase& base : pBaseUnits) {
    total += Power(CreateUnit(base, pLevel, pStar, pFrame, pMetal));
  }
  return total / static_cast<float>(pBaseUnits.size());
}

std::string CatalogUnitPowerTool::DoIt(const std::vector<UnitBase>& pAllUnits) {
  std::vector<UnitBase> kept;
  for (int32_t appeal : {3, 4, 5}) {
    // SelectAppeal returns its own copies, so moving out of them leaves pAllUnits untouched.
    for (UnitBase& base : SelectAppeal(pAllUnits, appeal)) kept.push_back(std::move(base));
  }
  static constexpr std::array<int32_t, 6> kLevels = {1, 10, 20, 30, 40, 50};
  static constexpr std::array<std::pair<int32_t, int32_t>, 6> kFrameMetal = {
      {{1, 1}, {1, 2}, {1, 3}, {2, 2}, {2, 3}, {3, 3}}};
  std::ostringstream out;
  out << "frame\tmetal\trank\tlevel\tavarage power\n";
  for (int32_t stars = 1; stars <= 5; ++stars) {
    for (int32_t level : kLevels) {
      // Two stars allow levels 1, 10 and 20. Over the five star counts 2 + 3 + 4 + 5 + 6 = 20
      // levels pass, which at six pairs each makes 120 rows.
      if (level > 10 * stars) continue;
      for (const auto& [frame, metal] : kFrameMetal) {
        out << frame << '\t' << metal << '\t' << stars << '\t' << level << '\t'
            << Calculate(kept, level, stars, frame, metal) << '\n';
      }
    }
  }
  std::string table = out.str();
  LoggerUtil::Log(LoggerTags::Default, table);
  return table;
}

}  // namespace zq
