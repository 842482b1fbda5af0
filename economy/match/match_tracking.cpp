/*
 * Resolves the telemetry dispatcher or the leagues repository anew on each call, so both helpers
 * keep no state and do without a service that is not bound.
 */
#include "economy/match/match_tracking.h"

#include <memory>

#include "backend/competitions/r_tours.h"
#include "frame/locator/containers.h"
#include "frame/logging/logger_util.h"
#include "frame/telemetry/telemetry_events.h"
#include "frame/telemetry/telemetry_system.h"

namespace zq {

void MatchTracking::SendScreen(const std::string& screen) {
  if (auto telemetry = Containers::TryResolve<ITelemetryDispatcher>()) {
    telemetry->Dispatch(OpenScreenTelemetryEvent(screen, ""));
  }
}

bool MatchTracking::UpdateLeagueState(const Server::LeagueState& state) {
  auto leagues = Containers::TryResolve<IR_Leagues>();
  if (!leagues) return false;
  for (const std::shared_ptr<LeagueEntity>& league : leagues->GetLeagues()) {
    if (!league || league->LeagueId() != state.id) continue;
    // The new state goes into a copy, which then replaces the entity through the repository.
    // Returning right after the update also means the loop does not go on over a list the update
    // may have changed.
    auto updated = std::make_shared<LeagueEntity>(*league);
    updated->UpdateState(state);
    leagues->UpdateLeagueEntity(std::move(updated));
    return true;
  }
  LoggerUtil::LogError(LoggerTags::Default, "League state for league {0}, which is not known",
                       state.id);
  return false;
}

}  // namespace zq
