// ClaimsInstaller: binds the claims in the project container: the claim paths, the single
// ClaimManager for its three faces (over the pending-claims repository and the badge-template
// loader given; without one, the templates load from their bundles), IUC_ClaimCompleted, a new
// UC_ClaimCompleted per resolve, and the pooled factories of the pending-claims repository and
// of the two completion calls' cloud-script callers.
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
