// SquadDisplayerSetupData: how the squad grid is set up: which selection it allows and whom it
// tells. A plain record filled by the screen that shows the grid.
//
//   SquadDisplayerSetupData data;
//   data.SelectionMode = ESelectionTypeMode::SINGLE_SELECTION;
//   data.OnMainUnitSelected = [](const std::shared_ptr<Unit>& unit) { ... };
//
// UnitValidator, when set, says whether a unit may be selected given the ones already selected.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace zq {

class Unit;

enum class ESelectionTypeMode : int32_t {
  NONE = 0,
  SINGLE_SELECTION = 1,
  MULTI_SELECTION = 2,
  SINGLE_SECONDARY_SELECTION = 3,
  MULTI_MAIN_SELECTION = 4
};

struct SquadDisplayerSetupData {
  using Units = std::vector<std::shared_ptr<Unit>>;

  ESelectionTypeMode SelectionMode = ESelectionTypeMode::NONE;
  std::function<void(const std::shared_ptr<Unit>&)> OnMainUnitSelected;
  std::function<void(const Units&, const std::shared_ptr<Unit>&)> OnSecondaryUnitsSelected;
  std::function<void(const Units&)> OnMultiMainUnitsSelected;
  std::function<bool(const std::shared_ptr<Unit>&, const Units&)> UnitValidator;
  std::function<void()> OnSetupComplete;
};

}  // namespace zq
