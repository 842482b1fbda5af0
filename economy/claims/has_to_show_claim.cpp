/*
 * Decides one badge by a direct set lookup, then by a scan of the pending claims.
 */
#include "economy/claims/has_to_show_claim.h"

#include <algorithm>

namespace zq {

namespace {
bool Holds(const std::vector<std::string>& ids, const std::string& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}
}  // namespace

bool HasToShowClaim::HasToShow() const {
  if (pendingClaims_.contains(claim_)) return true;
  for (const Server::Claim& pending : pendingClaims_) {
    auto path = claimPaths_.find(pending.groupName.Value);
    if (path == claimPaths_.end()) continue;
    // With path "G" => a, b, a pending claim of group "G" lights badge "b" whatever the badge's
    // own group.
    if (Holds(path->second, claim_.id) || Holds(pending.dynamicClaimsToShow, claim_.id)) {
      return true;
    }
  }
  return false;
}

}  // namespace zq
