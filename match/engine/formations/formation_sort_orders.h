// FormationSortOrders: the order formation lists are shown in, by their localized names
// compared as human-language text (UnitSortOrders::CompareText: without case first).
//
//   std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
//     return FormationSortOrders::OrderFormationsByName(*a, *b) < 0;
//   });
#pragma once

#include <cstdint>

#include "match/engine/formations/formation.h"

namespace zq {

class FormationSortOrders {
 public:
  // -1 when x's name comes first, 1 when y's does, 0 for equal names.
  static int32_t OrderFormationsByName(const Formation& x, const Formation& y);
};

}  // namespace zq
