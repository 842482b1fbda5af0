// CatalogPowerRangeTool: the developer tool the home scene's developer command runs (development
// builds only). It logs the range of base power of the catalogue's cards, which is what the fake
// players' configuration of the server is tuned from. The whole table by frame, metal, stars and
// level is the development client's diagnostics (tooling/diagnostics, CatalogUnitPowerTool).
#pragma once

namespace zq {

class CatalogPowerRangeTool {
 public:
  static void DoIt();
};

}  // namespace zq
