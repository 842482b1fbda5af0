// ClaimsState: the pending claims as a set (two claims are one when their ids and groups are
// equal) and the claim paths, and the rule that turns the enabled badges on and off after every
// change. PrintPaths logs one line per path ("<group> => <member> <member> ...").
#pragma once

#include <unordered_map>

#include "economy/claims/has_to_show_claim.h"
#include "economy/claims/i_claimable.h"

namespace zq {

using AliveClaimables = std::unordered_map<Server::Claim, IClaimable*, Server::ClaimHash>;

class ClaimsState {
 public:
  explicit ClaimsState(ClaimPaths claimPaths) : claimPaths(std::move(claimPaths)) {}

  // Every badge off, then on again where HasToShowClaim says so.
  void Update(const AliveClaimables& claimables) const;
  void PrintPaths() const;

  PendingClaimSet PendingClaims;
  ClaimPaths claimPaths;
};

}  // namespace zq
