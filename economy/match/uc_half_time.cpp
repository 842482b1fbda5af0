/*
 * Reports the half-time screen, picks the line-up in play and sets up the substitutions from its
 * unit ids, all before the call returns.
 */
#include "economy/match/uc_half_time.h"

#include "backend/match/ds_cache_half_time.h"
#include "backend/squad/ds_cache_player_line_up.h"
#include "economy/match/match_tracking.h"
#include "frame/locator/unique_instance_locator.h"

namespace zq {

Promise<int, int>& UC_HalfTime::GoToHalfTime(
    const std::optional<Server::LeagueMatchExtraData>& leagueMatchExtraData) {
  MatchTracking::SendScreen(MatchTracking::kHalfTime);
  auto lineUps = UniqueInstanceLocator::GetClass<DS_Cache_PlayerLineUp>();
  std::shared_ptr<LineUp> inPlay;
  // The presence of league data alone decides between the league's line-up and the active one.
  if (leagueMatchExtraData) {
    inPlay = lineUps->GetLeagueLineUp(leagueMatchExtraData->LeagueState.id);
  } else {
    lineUps->GetLineUp(lineUps->GetActiveLineUpIndex(), inPlay);
  }
  std::set<std::string> initial;
  // With no line-up found the set stays empty, and half time is still set up with all three
  // substitutions.
  if (inPlay) initial = inPlay->GetInstanceIdsSet();
  initial.erase("");
  R_HalfTime().SetupHalfTime(std::move(initial), kSubstitutions, kSubstitutions);
  promise_.Fulfill(kSubstitutions, kSubstitutions);
  return promise_;
}

}  // namespace zq
