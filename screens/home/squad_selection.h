// SquadSelection: what the squad grid has selected and how a tap changes it, by selection mode.
// The grid's slots derive their marks from these lists at every rebind, so a selection survives
// scrolling and recycling of rows.
//
//   NONE                        a tap only reports the unit (main-selection callback)
//   SINGLE_SELECTION            the tapped unit becomes the main selection; tapping it again
//                               clears it
//   MULTI_SELECTION             picks (sacrifices) appended up to the maximum; the main unit is
//                               not pickable; a picked unit tapped again is dropped
//   SINGLE_SECONDARY_SELECTION  one pick at most; a second candidate is ignored until the first
//                               is dropped
//   MULTI_MAIN_SELECTION        main picks (the sell list) up to the maximum
//
// Tap answers what the grid should report; Report::Nothing when the tap changed nothing. Units
// are the same unit when their instance ids are equal.
#pragma once

#include <memory>
#include <vector>

#include "ui/cards/squad_displayer_setup_data.h"

namespace zq {

class Unit;

class SquadSelection {
 public:
  using Units = std::vector<std::shared_ptr<Unit>>;
  enum class Report { Nothing, Main, Secondary, MultiMain };

  ESelectionTypeMode Mode() const { return mode_; }
  void SetMode(ESelectionTypeMode mode) { mode_ = mode; }
  int MaxSelectionCount() const { return max_; }
  void SetMaxSelectionCount(int max) { max_ = max; }

  Report Tap(const std::shared_ptr<Unit>& unit);
  // Drops a secondary pick (its small card in an upgrade box was tapped); the rest keep their
  // order and so are renumbered 1, 2, ...; Report::Nothing when the unit was no pick.
  Report DeselectSecondary(const std::shared_ptr<Unit>& unit);

  void SetMainSelected(std::shared_ptr<Unit> unit) { main_ = std::move(unit); }
  void ClearMainSelection() { main_.reset(); }
  void ClearSecondarySelection() { secondary_.clear(); }
  void ClearMultiMainSelection() { multiMain_.clear(); }

  const std::shared_ptr<Unit>& MainSelected() const { return main_; }
  const Units& Secondary() const { return secondary_; }
  const Units& MultiMain() const { return multiMain_; }
  bool IsMain(const Unit& unit) const;
  // The 0-based position in the list, or -1.
  int SecondaryIndex(const Unit& unit) const;
  int MultiMainIndex(const Unit& unit) const;

  static bool Same(const Unit& a, const Unit& b);

 private:
  static int IndexIn(const Units& list, const Unit& unit);

  ESelectionTypeMode mode_ = ESelectionTypeMode::NONE;
  int max_ = 0;
  std::shared_ptr<Unit> main_;
  Units secondary_;
  Units multiMain_;
};

}  // namespace zq
