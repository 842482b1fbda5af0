// ClaimManager: the one owner of the "new" badges. It keeps the pending claims (a set, mirrored
// into the pending-claims repository), the badges enabled now (one per claim value, the last
// registered wins) and the badge templates loaded so far, and after every change turns each
// badge on or off by the claims state's rule. Bound once in the project container for the
// three faces of i_claimable_manager.h.
//
//   manager->AddClaims(reply.pendingClaims.claims);   // badges update at once
//   if (manager->ClaimCompleted(claim)) { /* tell the server */ }
//
// Completing a claim or a group rewrites the repository from the set; adding appends to the
// repository as received (duplicates kept until the next completion).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "backend/content/ds_cache_content.h"
#include "economy/claims/claim_graphic.h"
#include "economy/claims/claims_state.h"
#include "economy/claims/i_claimable_manager.h"

namespace zq {

class ClaimManager final : public IClaimableManager,
                           public IClaimCompletedManager,
                           public IAddClaimManager {
 public:
  // Loads a badge template from its bundle, within the call; null when it cannot.
  using ClaimGraphicLoader = std::function<std::shared_ptr<ClaimGraphic>(const AssetBundlePath&)>;

  ClaimManager(ClaimPaths claimPaths, ClaimGraphicLoader loader,
               std::shared_ptr<R_PendingClaims> claimsRepository);

  void AddCreatedClaimable(IClaimable* claimable) override;
  void RemoveDestroyedClaimable(IClaimable* claimable) override;
  void GetClaimGraphicPrefab(const AssetBundlePath& path,
                             base::Callback<void(ClaimGraphic*)> callback) override;

  void Setup() override;
  bool GroupCompleted(const Server::ClaimGroup& group) override;
  bool ClaimCompleted(const Server::Claim& claim) override;

  void AddClaims(const std::vector<Server::Claim>& claims) override;

  const ClaimsState& State() const { return claimsState; }
  const AliveClaimables& Claimables() const { return aliveClaimables; }

 private:
  void UpdateClaimables();
  // The repository's list, empty before the start-up filled it.
  std::vector<Server::Claim> RepositoryClaims() const;
  void WriteSetToRepository();

  std::shared_ptr<R_PendingClaims> claimsRepository;
  ClaimsState claimsState;
  AliveClaimables aliveClaimables;
  ClaimGraphicLoader loader_;
  // Absent while loading.
  std::unordered_map<std::string, std::shared_ptr<ClaimGraphic>> claimGraphics;
  std::unordered_map<std::string, std::vector<base::Callback<void(ClaimGraphic*)>>>
      pendingLoadClaimCallbacks;
};

}  // namespace zq
