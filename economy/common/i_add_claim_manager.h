// IAddClaimManager: the claim manager's face for the claims a server reply carries (the end of
// a match, a gacha, a league). Declared here so the families below claims can hand them on;
// economy/claims' ClaimManager implements it.
#pragma once

#include <vector>

#include "records/shared_values.h"

namespace zq {

class IAddClaimManager {
 public:
  virtual ~IAddClaimManager() = default;
  virtual void AddClaims(const std::vector<Server::Claim>& claims) = 0;
};

}  // namespace zq
