// ClaimsInstaller: binds the claims in the project container: the claim paths, the single
// ClaimManager for its three faces (over the pending-claims repository and the badge-template
// loader given) and IUC_ClaimCompleted, a new UC_ClaimCompleted per resolve.
#pragma once

#include "economy/claims/claim_manager.h"
#include "platform/di/container.h"

namespace zq {

class ClaimsInstaller {
 public:
  static void Install(di::Container& project, ClaimPaths claimPaths,
                      ClaimManager::ClaimGraphicLoader loader);
};

}  // namespace zq
