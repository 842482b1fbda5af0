/*
 * Orders the squad grid's units in place: by power through the UnitSortOrders comparators, or by a
 * validator that sends refused units to the end.
 */
#include "screens/home/squad_units_order.h"

#include "match/engine/units/unit.h"
#include "match/engine/units/unit_sort_orders.h"

namespace zq {

void SquadUnitsOrder::Sort(Units& units, EOrderType order) {
  UnitSortOrders::Sort(units, order == EOrderType::POWER_ASCENDING
                                  ? &UnitSortOrders::OrderUnitByPowerAscend
                                  : &UnitSortOrders::OrderUnitByPowerDescend);
}

void SquadUnitsOrder::InvalidLast(Units& units, const Validator& validator, const Units& invalid) {
  // Without a validator the order stays as it is.
  if (!validator) return;
  Units accepted;
  Units rejected;
  accepted.reserve(units.size());
  // A, B, C with B refused becomes A, C, B.
  for (const auto& unit : units) (validator(unit, invalid) ? accepted : rejected).push_back(unit);
  accepted.insert(accepted.end(), rejected.begin(), rejected.end());
  units.swap(accepted);
}

}  // namespace zq
