/*
 * Filters the repository's leagues in two passes, sorts what is left and hands the same list to
 * each non-null output. Show reads the clock once, so both filters judge every league against one
 * instant.
 */
#include "economy/leagues/uc_show_leagues_panel.h"

#include <algorithm>

#include "frame/logging/logger_util.h"

namespace zq {

std::vector<std::shared_ptr<LeagueEntity>> UC_ShowLeaguesPanel::Sorted(
    std::vector<std::shared_ptr<LeagueEntity>> leagues, base::TimePoint now) {
  std::erase_if(leagues, [&](const std::shared_ptr<LeagueEntity>& league) {
    // Nulls go in this first pass because the second pass and the sort read each entry without
    // testing it.
    if (!league) return true;
    const Server::LeagueTime& time = league->LeagueTime();
    if (time.end <= time.start) {
      LoggerUtil::LogError(LoggerTags::Default, "League {0} ends before it starts; not listed",
                           league->LeagueId());
      return true;
    }
    return league->IsFinished(now) && !league->IsUserEnrolled();
  });
  std::erase_if(leagues, [&](const std::shared_ptr<LeagueEntity>& league) {
    return !league->IsStarted(now);
  });
  // Enrolled leagues ending at 5 and 9 and others starting at 3 and 7 come out as 9, 5, 7, 3; ties
  // keep the repository's order.
  std::stable_sort(
      leagues.begin(), leagues.end(),
      [](const std::shared_ptr<LeagueEntity>& a, const std::shared_ptr<LeagueEntity>& b) {
        if (a->IsUserEnrolled() != b->IsUserEnrolled()) return a->IsUserEnrolled();
        if (a->IsUserEnrolled()) return a->LeagueTime().end > b->LeagueTime().end;
        return a->LeagueTime().start > b->LeagueTime().start;
      });
  return leagues;
}

void UC_ShowLeaguesPanel::Show() {
  std::vector<std::shared_ptr<LeagueEntity>> leagues = Sorted(leagues_->GetLeagues(), now_());
  if (!outputs_) return;
  for (const auto& output : outputs_()) {
    if (output) output->ShowLeagues(leagues);
  }
}

}  // namespace zq
