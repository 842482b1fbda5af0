// CatalogUnitPowerTool: a developer's table of the average card power over the catalog, by
// frame, metal, stars and level, for tuning the bots' and opponents' power.
//
//   std::string table = CatalogUnitPowerTool::DoIt(catalogBases);   // also logged once
//
// The cards of appeal 3, then 4, then 5 (each group in catalog order) are averaged. The table
// starts with the header "frame\tmetal\trank\tlevel\tavarage power\n"; for stars 1 to 5 and each
// level of (1, 10, 20, 30, 40, 50) up to 10 x stars it has one row per (frame, metal) pair of
// (1,1) (1,2) (1,3) (2,2) (2,3) (3,3): frame, metal, stars, level and the average power, tab
// separated. A card's power is its base stats valued by its position: goalkeepers and defenders
// defence + 0.5 x pass, midfielders pass + 0.5 x defence, forwards attack + 0.5 x defence. The
// formulas' tables (FormulasManager) must be set.
#pragma once

#include <string>
#include <vector>

#include "match/engine/units/unit.h"

namespace zq {

class CatalogUnitPowerTool {
 public:
  static std::string DoIt(const std::vector<UnitBase>& pAllUnits);
  // The cards of `pAppeal`, in catalog order.
  static std::vector<UnitBase> SelectAppeal(const std::vector<UnitBase>& pAllUnits,
                                            int32_t pAppeal);
  // The average power of the cards made at that level (experience 0), star, frame and metal.
  static float Calculate(const std::vector<UnitBase>& pBaseUnits, int32_t pLevel, int32_t pStar,
                         int32_t pFrame, int32_t pMetal);
  // A card of the base: instance id "temp", experience 0.
  static Unit CreateUnit(const UnitBase& pUnitBase, int32_t pLevel, int32_t pStar, int32_t pFrame,
                         int32_t pMetal);
  // By appeal, highest first.
  static int32_t AppealSort(const UnitBase& x, const UnitBase& y) { return y.appeal - x.appeal; }
  // The power a card is valued at in the table.
  static float Power(const Unit& unit);
};

}  // namespace zq
