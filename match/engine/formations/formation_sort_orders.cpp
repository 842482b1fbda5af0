/*
 * Orders two formations by passing their localized names to the text comparison units use.
 */
#include "match/engine/formations/formation_sort_orders.h"

#include "match/engine/units/unit_sort_orders.h"

namespace zq {

int32_t FormationSortOrders::OrderFormationsByName(const Formation& x, const Formation& y) {
  return UnitSortOrders::CompareText(x.localizedName, y.localizedName);
}

}  // namespace zq
