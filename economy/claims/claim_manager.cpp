/*
 * Keeps the pending claims and the registered badges in step: registering a badge or changing the
 * claims ends in UpdateClaimables, which lets the claims state switch the badges. Completions and
 * additions are also written to the repository, while Setup goes the other way and reloads the set
 * from it. Badge templates are loaded on first request and then shared.
 */
#include "economy/claims/claim_manager.h"

#include "frame/logging/logger_util.h"

namespace zq {

ClaimManager::ClaimManager(ClaimPaths claimPaths, ClaimGraphicLoader loader,
                           std::shared_ptr<R_PendingClaims> repository)
    : claimsRepository(std::move(repository)),
      claimsState(std::move(claimPaths)),
      loader_(std::move(loader)) {}

void ClaimManager::AddCreatedClaimable(IClaimable* claimable) {
  if (!claimable) return;
  // The map holds raw pointers, so a badge must be removed before it dies and while GetClaim still
  // returns the claim it was registered under.
  aliveClaimables.insert_or_assign(claimable->GetClaim(), claimable);
  UpdateClaimables();
}

void ClaimManager::RemoveDestroyedClaimable(IClaimable* claimable) {
  if (!claimable) return;
  auto found = aliveClaimables.find(claimable->GetClaim());
  // Only the badge that holds the entry lets it go: an older badge of an equal claim that is
  // destroyed later must not take the newer one's entry with it.
  if (found != aliveClaimables.end() && found->second == claimable) aliveClaimables.erase(found);
}

void ClaimManager::GetClaimGraphicPrefab(const AssetBundlePath& path,
                                         base::Callback<void(ClaimGraphic*)> callback) {
  // The asset name alone is the key; the bundle plays no part in the lookup.
  const std::string name = path.AssetPrefabName() ? path.AssetPrefabName()->Path() : "";
  auto loaded = claimGraphics.find(name);
  if (loaded != claimGraphics.end()) {
    if (loaded->second) {
      if (callback) callback(loaded->second.get());
    } else {
      pendingLoadClaimCallbacks[name].push_back(std::move(callback));
    }
    return;
  }
  pendingLoadClaimCallbacks[name].push_back(std::move(callback));
  // The null entry marks the name as requested before the loader runs, so a nested request for it
  // joins the queue instead of loading again.
  claimGraphics.emplace(name, nullptr);
  std::shared_ptr<ClaimGraphic> graphic = loader_ ? loader_(path) : nullptr;
  if (!graphic) {
    LoggerUtil::LogError(LoggerTags::Default, "Claim badge template could not be loaded: " + name);
    return;
  }
  claimGraphics[name] = graphic;
  // The queue is detached before the callbacks run, so one that requests another template can
  // change the map without disturbing this loop.
  auto waiting = std::move(pendingLoadClaimCallbacks[name]);
  pendingLoadClaimCallbacks.erase(name);
  for (auto& waitingCallback : waiting) {
    if (waitingCallback) waitingCallback(graphic.get());
  }
}

void ClaimManager::Setup() {
  claimsState.PendingClaims.clear();
  for (const Server::Claim& claim : RepositoryClaims()) claimsState.PendingClaims.insert(claim);
  UpdateClaimables();
}

bool ClaimManager::GroupCompleted(const Server::ClaimGroup& group) {
  const size_t removed = std::erase_if(claimsState.PendingClaims, [&](const Server::Claim& c) {
    return c.groupName == group.groupName;
  });
  UpdateClaimables();
  // Nothing was pending in the group, so the repository is left as it is.
  if (removed == 0) return false;
  WriteSetToRepository();
  return true;
}

bool ClaimManager::ClaimCompleted(const Server::Claim& claim) {
  if (claimsState.PendingClaims.erase(claim) == 0) return false;
  UpdateClaimables();
  WriteSetToRepository();
  return true;
}

void ClaimManager::AddClaims(const std::vector<Server::Claim>& claims) {
  for (const Server::Claim& claim : claims) claimsState.PendingClaims.insert(claim);
  // With A stored, adding A and B leaves A, A, B in the repository but A, B in the set; completing
  // B then writes back just A.
  std::vector<Server::Claim> stored = RepositoryClaims();
  stored.insert(stored.end(), claims.begin(), claims.end());
  claimsRepository->SetPendingClaims(std::move(stored));
  UpdateClaimables();
}

void ClaimManager::UpdateClaimables() {
  claimsState.Update(aliveClaimables);
}

std::vector<Server::Claim> ClaimManager::RepositoryClaims() const {
  auto claims = claimsRepository->GetPendingClaims();
  return claims ? *claims : std::vector<Server::Claim>();
}

void ClaimManager::WriteSetToRepository() {
  claimsRepository->SetPendingClaims(std::vector<Server::Claim>(claimsState.PendingClaims.begin(),
                                                                claimsState.PendingClaims.end()));
}

}  // namespace zq
