/*
 * Reads the integers two stat texts currently hold to choose a marker, so it must run after both
 * have had SetStat and again whenever either one changes.
 */
#include "ui/lineup_stats/p_line_ups_comparison.h"

namespace zq {

void P_LineUpsComparison::CompareLineups() {
  for (const StatToCompare& pair : _statToCompare) {
    if (pair.Stat1Image) pair.Stat1Image->SetEnabled(false);
    if (pair.Stat2Image) pair.Stat2Image->SetEnabled(false);
    if (!pair.Stat1 || !pair.Stat2) continue;
    const int32_t first = pair.Stat1->ShowedValue();
    const int32_t second = pair.Stat2->ShowedValue();
    if (first > second && pair.Stat1Image) pair.Stat1Image->SetEnabled(true);
    if (second > first && pair.Stat2Image) pair.Stat2Image->SetEnabled(true);
  }
}

}  // namespace zq
