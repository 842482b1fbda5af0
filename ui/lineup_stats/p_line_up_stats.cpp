/*
 * Keeps a copy of a Field and pushes it to the listed positions after each change. Setup must come
 * first, since the comparison calls do nothing without a field. The Show methods only switch
 * positions on or off and work without one.
 */
#include "ui/lineup_stats/p_line_up_stats.h"

namespace zq {

void P_LineUpStats::Setup(const Field& field) {
  // Replaces the earlier copy, along with any comparison set on it.
  _helper = field;
  UpdateValues();
}

void P_LineUpStats::AddComparision(const ILineUp& lineUp) {
  if (!_helper) return;
  _helper->SetComparisionField(lineUp);
  UpdateValues();
}

void P_LineUpStats::CleanComparision() {
  if (!_helper) return;
  _helper->CleanComparision();
  UpdateValues();
}

void P_LineUpStats::UpdateValues() {
  if (!_helper) return;
  for (const auto& position : _stats) {
    // Empty references in the list are skipped, here and in GetFilteredStats, so SetVisible gets
    // no null from the filter.
    if (position) position->UpdateStat(*_helper);
  }
}

std::vector<P_FieldPosition*> P_LineUpStats::GetFilteredStats(bool isOffense) const {
  std::vector<P_FieldPosition*> filtered;
  for (const auto& position : _stats) {
    if (position && position->IsOffense() == isOffense) filtered.push_back(position.Get());
  }
  return filtered;
}

void P_LineUpStats::SetVisible(const std::vector<P_FieldPosition*>& positions, bool visible) {
  for (P_FieldPosition* position : positions) position->SetVisible(visible);
}

void P_LineUpStats::ShowDefenceField() {
  SetVisible(GetFilteredStats(IS_OFFENSE), false);
  SetVisible(GetFilteredStats(IS_DEFENCE), true);
}

void P_LineUpStats::ShowAttackField() {
  SetVisible(GetFilteredStats(IS_OFFENSE), true);
  SetVisible(GetFilteredStats(IS_DEFENCE), false);
}

void P_LineUpStats::ShowBothStats() {
  SetVisible(GetFilteredStats(IS_OFFENSE), true);
  SetVisible(GetFilteredStats(IS_DEFENCE), true);
}

}  // namespace zq
