// CatalogUnitPowerTool: the developer tool the home scene's developer command runs (development
// builds only). It logs the base power of the catalogue's cards at their lowest and highest
// rarity, by type, which is what the fake players' configuration of the server is tuned from.
#pragma once

namespace zq {

class CatalogUnitPowerTool {
 public:
  static void DoIt();
};

}  // namespace zq
