// UnitsUtils: helpers over lists of units.
#pragma once

#include <memory>
#include <vector>

#include "match/engine/units/unit.h"

namespace zq {

struct UnitsUtils {
  // The unit with the highest base power, skipping empty entries; the first of equals wins;
  // nullptr when there is none.
  static std::shared_ptr<Unit> GetBestUnit(const std::vector<std::shared_ptr<Unit>>& units);
};

}  // namespace zq
