/*
 * Turns a tap into a change of one of three separate selections, the main unit, the secondary
 * picks or the multi-main picks, and answers which one the caller should report. The mode decides
 * which selection a tap may touch; switching it does not empty the others, so the caller clears
 * them when it needs to.
 */
#include "screens/home/squad_selection.h"

#include "match/engine/units/unit.h"

namespace zq {

bool SquadSelection::Same(const Unit& a, const Unit& b) {
  return a.instanceId == b.instanceId;
}

int SquadSelection::IndexIn(const Units& list, const Unit& unit) {
  for (size_t i = 0; i < list.size(); ++i) {
    // Null entries are skipped but still count, so the answer is a position that erase can use
    // directly.
    if (list[i] && Same(*list[i], unit)) return static_cast<int>(i);
  }
  return -1;
}

bool SquadSelection::IsMain(const Unit& unit) const {
  return main_ && Same(*main_, unit);
}
int SquadSelection::SecondaryIndex(const Unit& unit) const {
  return IndexIn(secondary_, unit);
}
int SquadSelection::MultiMainIndex(const Unit& unit) const {
  return IndexIn(multiMain_, unit);
}

SquadSelection::Report SquadSelection::Tap(const std::shared_ptr<Unit>& unit) {
  if (!unit) return Report::Nothing;
  const auto count = [](const Units& list) { return static_cast<int>(list.size()); };
  switch (mode_) {
    case ESelectionTypeMode::NONE:
      return Report::Main;
    case ESelectionTypeMode::SINGLE_SELECTION:
      if (IsMain(*unit)) {
        main_.reset();
      } else {
        main_ = unit;
      }
      return Report::Main;
    case ESelectionTypeMode::MULTI_SELECTION: {
      if (IsMain(*unit)) return Report::Nothing;
      const int at = SecondaryIndex(*unit);
      if (at >= 0) {
        secondary_.erase(secondary_.begin() + at);
      } else if (count(secondary_) < max_) {
        // max_ starts at 0, so no pick gets in until a maximum is set.
        secondary_.push_back(unit);
      } else {
        return Report::Nothing;
      }
      return Report::Secondary;
    }
    case ESelectionTypeMode::SINGLE_SECONDARY_SELECTION: {
      if (IsMain(*unit)) return Report::Nothing;
      const int at = SecondaryIndex(*unit);
      if (at >= 0) {
        secondary_.erase(secondary_.begin() + at);
      } else if (count(secondary_) >= max_) {
        // With max_ at 1 and A picked, tapping B ends here; only with a larger maximum does B
        // replace A below.
        return Report::Nothing;
      } else {
        secondary_.clear();
        secondary_.push_back(unit);
      }
      return Report::Secondary;
    }
    case ESelectionTypeMode::MULTI_MAIN_SELECTION: {
      const int at = MultiMainIndex(*unit);
      if (at >= 0) {
        multiMain_.erase(multiMain_.begin() + at);
      } else if (count(multiMain_) < max_) {
        multiMain_.push_back(unit);
      } else {
        return Report::Nothing;
      }
      return Report::MultiMain;
    }
  }
  // Reached only by a mode value without a case above.
  return Report::Nothing;
}

SquadSelection::Report SquadSelection::DeselectSecondary(const std::shared_ptr<Unit>& unit) {
  if (!unit) return Report::Nothing;
  const int at = SecondaryIndex(*unit);
  if (at < 0) return Report::Nothing;
  secondary_.erase(secondary_.begin() + at);
  return Report::Secondary;
}

}  // namespace zq
