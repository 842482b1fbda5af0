// HasToShowClaim: whether the badge of one claim shows, given the pending claims and the claim
// paths (group id -> ids of the badges that lead to claims of that group). A badge shows when its
// own claim is pending, or when a pending claim's group is a path whose members hold the badge's
// id, or whose dynamicClaimsToShow holds it. A pending claim whose group is no path key is
// passed over, dynamicClaimsToShow included.
#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "base/ordered_map.h"
#include "records/shared_values.h"

namespace zq {

using ClaimPaths = base::OrderedMap<std::string, std::vector<std::string>>;
using PendingClaimSet = std::unordered_set<Server::Claim, Server::ClaimHash>;

class HasToShowClaim {
 public:
  HasToShowClaim(Server::Claim claim, const PendingClaimSet& pendingClaims,
                 const ClaimPaths& claimPaths)
      : claim_(std::move(claim)), pendingClaims_(pendingClaims), claimPaths_(claimPaths) {}

  bool HasToShow() const;

 private:
  Server::Claim claim_;
  const PendingClaimSet& pendingClaims_;
  const ClaimPaths& claimPaths_;
};

}  // namespace zq
