/*
 * Recomputes the badges from scratch against the pending set, with no record of what was lit
 * before.
 */
#include "economy/claims/claims_state.h"

#include <string>

#include "frame/logging/logger_util.h"

namespace zq {

void ClaimsState::Update(const AliveClaimables& claimables) const {
  for (const auto& [claim, claimable] : claimables) claimable->Off();
  // Runs after the first pass, so a badge that stays lit still receives Off and then On at every
  // update.
  for (const auto& [claim, claimable] : claimables) {
    if (HasToShowClaim(claim, PendingClaims, claimPaths).HasToShow()) claimable->On();
  }
}

void ClaimsState::PrintPaths() const {
  for (const auto& [group, members] : claimPaths) {
    std::string line = group + " => ";
    for (const std::string& member : members) line += member + " ";
    LoggerUtil::Log(LoggerTags::Default, "{0}", line);
  }
}

}  // namespace zq
