// UnitsCreator: sixteen fixed sample cards by key, "<unit id>_<frame>_<metal>_<level>_<star>_
// <position>" (the metal part spells bronze BRONCE, as the keys always have), e.g.
// "1_BRONZE_BRONCE_1_1_GOALKEEPER": unit 1, bronze frame and metal, level 1, one star, a
// goalkeeper.
//
//   std::shared_ptr<Unit> keeper = UnitsCreator().GetUnit("2_SILVER_SILVER_1_1_GOALKEEPER");
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "match/engine/units/unit.h"

namespace zq {

class UnitsCreator {
 public:
  UnitsCreator();

  // The card of the key; throws std::out_of_range for a key that is not one of the sixteen (a
  // mistake in the calling code).
  std::shared_ptr<Unit> GetUnit(const std::string& key) const;
  // A new list of all sixteen, in key order.
  std::vector<std::shared_ptr<Unit>> GetAllUnits() const;
  static const std::vector<std::string>& Keys();

 private:
  std::map<std::string, std::shared_ptr<Unit>> units_;
};

}  // namespace zq
