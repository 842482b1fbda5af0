// UnitSortOrders: the orders in which unit lists are shown, and small checks and log texts over
// unit lists.
//
//   UnitSortOrders::Sort(units, &UnitSortOrders::OrderUnitByPowerDescend);
//
// Each order is a three-way comparison of two units x and y (negative: x first; positive: y
// first) built from their differences y - x (ComparationData). Powers within TOLERANCE of each
// other are ties, broken by the higher metal, stars, frame, level, catalog id and instance id.
// Because of the tolerance such an order is not transitive (a ~ b, b ~ c, yet a < c), so sort
// with Sort, which stays safe and stable with any comparison; never hand these to std::sort.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "match/engine/units/unit.h"

namespace zq {

class UnitSortOrders {
 public:
  static constexpr double TOLERANCE = 0.1;

  // Every field is y's value minus x's.
  struct ComparationData {
    ComparationData(const Unit& x, const Unit& y);

    float Power = 0;
    int32_t Metal = 0;
    int32_t Star = 0;
    int32_t Frame = 0;
    // The catalog ids read as integers (an id that is not a number reads as 0); the sign of the
    // difference, so that ids far apart cannot overflow.
    int32_t Id = 0;
    // The culture-style comparison of y's instance id with x's.
    int32_t InstanceId = 0;
    int32_t UnitType = 0;
    int32_t Level = 0;
  };

  using Order = int32_t (*)(const Unit& x, const Unit& y);

  // Lower base power first; ties by the higher metal, star, frame, level, id, instance id.
  static int32_t OrderUnitByPowerAscend(const Unit& x, const Unit& y);
  // Higher base power first; the same ties.
  static int32_t OrderUnitByPowerDescend(const Unit& x, const Unit& y);
  // The higher unit type first, then as OrderUnitByPowerDescend.
  static int32_t OrderUnitByType(const Unit& x, const Unit& y);
  // More stars first, then higher power, then metal, frame, level, id, instance id.
  static int32_t OrderUnitByStars(const Unit& x, const Unit& y);

  // A stable merge sort by the order; empty entries go last, in their order.
  static void Sort(std::vector<std::shared_ptr<Unit>>& units, Order order);

  // Text comparison in the manner of a human-language culture: letters compare without case
  // first, and only then a lower-case letter before its capital; -1, 0 or 1.
  static int32_t CompareText(std::string_view a, std::string_view b);

  // "2 [instance|catalog,instance|catalog]"; "NULL!" for a missing list.
  static std::string UnitListToInstanceIds(const std::vector<std::shared_ptr<Unit>>* units);
  // False when a unit of the list (empty entries skipped) has the same catalog id, or the same
  // instance id.
  static bool ValidateUnitSameId(const Unit& unit, const std::vector<std::shared_ptr<Unit>>& list);
  static bool ValidateUnitSameInstanceId(const Unit& unit,
                                         const std::vector<std::shared_ptr<Unit>>& list);
};

}  // namespace zq
