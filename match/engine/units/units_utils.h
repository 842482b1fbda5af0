// UnitsUtils: helpers over lists of units.
#pragma once

#include <memory>
#include <vector>

#include "match/engine/units/unit.h"

namespace zq {

struct UnitsUtils {
  // The server's metal type uses the rarity numbers; both conversions keep the value.
  static Rarity ToRarity(Server::EMetalType metal) { return static_cast<Rarity>(metal); }
  static Server::EMetalType ToMetalType(Rarity rarity) {
    return static_cast<Server::EMetalType>(rarity);
  }

  // The unit with the highest base power, skipping empty entries; the first of equals wins;
  // nullptr when there is none.
  static std::shared_ptr<Unit> GetBestUnit(const std::vector<std::shared_ptr<Unit>>& units);
};

}  // namespace zq
