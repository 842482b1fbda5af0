// The order of the squad grid: by base power, ascending or descending, where powers within 0.1
// of each other count as equal; equal powers go by higher metal, more stars, higher frame,
// higher level, higher catalog id (as an integer), then the greater instance id, in both
// directions alike (UnitSortOrders' power orders, with its stable merge sort: the tolerance
// makes "equal" non-transitive, which std::sort may punish by reading out of range).
//
//   SquadUnitsOrder::Sort(units, EOrderType::POWER_DESCENDING);
//   SquadUnitsOrder::InvalidLast(units, validator, invalid);   // accepted first, order kept
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace zq {

class Unit;

enum class EOrderType : int32_t { POWER_ASCENDING = 0, POWER_DESCENDING = 1 };

class SquadUnitsOrder {
 public:
  using Units = std::vector<std::shared_ptr<Unit>>;
  using Validator = std::function<bool(const std::shared_ptr<Unit>&, const Units&)>;

  static void Sort(Units& units, EOrderType order);
  // The units the validator accepts (against `invalid`) first, then the rest, each in order.
  static void InvalidLast(Units& units, const Validator& validator, const Units& invalid);
};

}  // namespace zq
